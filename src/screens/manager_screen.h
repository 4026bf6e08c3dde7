#pragma once

#include <optional>

#include "puzzle/difficult.h"

namespace lastpiece {

// A puzzle to go to straight after the intro: a set and a 0-based puzzle index in it.
struct LaunchChoice {
  Difficult set = Difficult::Easy;
  int puzzleIndex = 0;
};

// The manager screen (index 0): the kept diagnostics, audio, save, cloud, connectivity,
// reminder and update objects, the localization manager, the start-screen loader with its wipe and
// the intro, which loads "Start" behind it, or "Game" with the chosen puzzle when there is one.
void BuildManagerScreen(const std::optional<LaunchChoice>& launch);

}  // namespace lastpiece
