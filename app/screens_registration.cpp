#include "screens_registration.h"

#include "engine/core/screens.h"
#include "puzzle/content_error.h"
#include "puzzle/puzzle_content.h"
#include "puzzle/scene_indexes.h"
#include "screens/game_content.h"
#include "screens/game_screen.h"
#include "screens/manager_screen.h"
#include "screens/start_screen.h"

namespace lastpiece {

std::optional<StartProblem> CheckStartPuzzle(const Options& options) {
  const GameContent* content = nullptr;
  try {
    content = &LoadGameContent();
  } catch (const ContentError& e) {
    return StartProblem{false, e.what()};
  }
  const auto count = static_cast<int>(content->Set(options.startSet).puzzles.size());
  if (options.startPuzzle > count) {
    return StartProblem{true, "--puzzle " + std::to_string(options.startPuzzle) + ": the " +
                                  std::string(DifficultName(options.startSet)) + " set has " +
                                  std::to_string(count) + " puzzles"};
  }
  return std::nullopt;
}

std::optional<StartProblem> RegisterScreens(const Options& options) {
  if (std::optional<StartProblem> problem = CheckStartPuzzle(options)) return problem;
  const LaunchChoice launch{options.startSet, options.startPuzzle - 1};
  auto& screens = engine::ScreenManager::Get();
  screens.Register(static_cast<int>(SceneIndexes::MANAGER), "Manager",
                   [launch] { BuildManagerScreen(launch); });
  screens.Register(static_cast<int>(SceneIndexes::START_SCREEN), "Start", BuildStartScreen);
  screens.Register(static_cast<int>(SceneIndexes::GAME_SCREEN), "Game", BuildGameScreen);
  return std::nullopt;
}

}  // namespace lastpiece
