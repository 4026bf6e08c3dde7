#pragma once

#include <optional>
#include <string>

#include "options.h"

namespace lastpiece {

// Why a start cannot go ahead: the content cannot be loaded, or the options ask for a puzzle the
// content does not have (a usage error).
struct StartProblem {
  bool usage = false;
  std::string message;
};

// Loads the game's content and checks that the puzzle the options start with exists.
std::optional<StartProblem> CheckStartPuzzle(const Options& options);

// Loads the game's content and registers every screen of the game with the screen manager, the
// first one set to begin play where the options say. The reason, when the content cannot be
// loaded or the chosen puzzle does not exist.
std::optional<StartProblem> RegisterScreens(const Options& options);

}  // namespace lastpiece
