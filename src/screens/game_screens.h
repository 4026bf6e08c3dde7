#pragma once

#include "screens/manager_screen.h"

namespace lastpiece {

// Registers every screen of the game under its index and name (puzzle/scene_indexes.h). The
// intro hands over to "Start", or to the `launch` puzzle when one is given. The app and the
// end-to-end tests both start the game through this.
void RegisterGameScreens(const std::optional<LaunchChoice>& launch);

}  // namespace lastpiece
