#pragma once

namespace lastpiece {

// The screen "Start" (index 1): for now only its loader, which opens the wipe and takes a
// puzzle choice on to "Game".
void BuildStartScreen();

}  // namespace lastpiece
