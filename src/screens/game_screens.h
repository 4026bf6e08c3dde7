#pragma once

#include "screens/manager_screen.h"

namespace lastpiece {

// Registers every screen of the game under its index and name (puzzle/scene_indexes.h), play
// beginning at `launch`. The app and the end-to-end tests both start the game through this.
void RegisterGameScreens(const LaunchChoice& launch);

}  // namespace lastpiece
