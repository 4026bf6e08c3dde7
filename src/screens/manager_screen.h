#pragma once

#include "puzzle/difficult.h"

namespace lastpiece {

// Where play begins when the app starts: a set and a 0-based puzzle index in it.
struct LaunchChoice {
  Difficult set = Difficult::Easy;
  int puzzleIndex = 0;
};

// The manager screen (index 0): the kept audio and save objects, the localization manager and
// a start-screen loader. Until the intro runs here, it goes on at once to "Game" with the chosen
// puzzle, through the loader as the puzzle choice does.
void BuildManagerScreen(const LaunchChoice& launch);

}  // namespace lastpiece
