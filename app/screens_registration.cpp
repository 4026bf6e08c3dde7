#include "screens_registration.h"

#include "engine/core/screens.h"
#include "puzzle/content_error.h"
#include "puzzle/puzzle_content.h"
#include "screens/game_content.h"
#include "screens/game_screens.h"
#include "shell/logger.h"

namespace lastpiece {

bool RegisterScreens(const Options& options, std::string& error) {
  const GameContent* content = nullptr;
  try {
    content = &LoadGameContent();
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  engine::ScreenManager::Get().SetBeforeFirstScreenHook(Logger::Init);
  if (!options.puzzleChosen) {
    RegisterGameScreens(std::nullopt);
    return true;
  }
  const auto count = static_cast<int>(content->Set(options.startSet).puzzles.size());
  if (options.startPuzzle > count) {
    error = "--puzzle " + std::to_string(options.startPuzzle) + ": the " +
            std::string(DifficultName(options.startSet)) + " set has " + std::to_string(count) +
            " puzzles";
    return false;
  }
  RegisterGameScreens(LaunchChoice{options.startSet, options.startPuzzle - 1});
  return true;
}

}  // namespace lastpiece
