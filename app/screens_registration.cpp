/*
 * Checks the start options against the loaded content before touching the screen manager, so a
 * returned problem means that no hook was set and no screen registered.
 */
#include "screens_registration.h"

#include "engine/core/screens.h"
#include "puzzle/content_error.h"
#include "puzzle/puzzle_content.h"
#include "screens/game_content.h"
#include "screens/game_screens.h"
#include "shell/logger.h"

namespace lastpiece {

std::optional<StartProblem> CheckStartPuzzle(const Options& options) {
  const GameContent* content = nullptr;
  try {
    content = &LoadGameContent();
  } catch (const ContentError& e) {
    // Not a usage error: the command line was fine, so the run ends with status 1 and no hint to
    // --help.
    return StartProblem{false, e.what()};
  }
  const auto count = static_cast<int>(content->Set(options.startSet).puzzles.size());
  // ParseOptions has already refused numbers below 1, so only the upper end is checked.
  if (options.startPuzzle > count) {
    return StartProblem{true, "--puzzle " + std::to_string(options.startPuzzle) + ": the " +
                                  std::string(DifficultName(options.startSet)) + " set has " +
                                  std::to_string(count) + " puzzles"};
  }
  return std::nullopt;
}

std::optional<StartProblem> RegisterScreens(const Options& options) {
  if (std::optional<StartProblem> problem = CheckStartPuzzle(options)) return problem;
  engine::ScreenManager::Get().SetBeforeFirstScreenHook(Logger::Init);
  if (options.puzzleChosen) {
    // The command line counts from 1 and LaunchChoice from 0: "--puzzle 1" becomes 0.
    RegisterGameScreens(LaunchChoice{options.startSet, options.startPuzzle - 1});
  } else {
    RegisterGameScreens(std::nullopt);
  }
  return std::nullopt;
}

}  // namespace lastpiece
