#pragma once

namespace lastpiece {

// The screen "Start" (index 1): for now its loader, which opens the wipe and takes a puzzle
// choice on to "Game", and the rating window with the review manager that counts its loads.
void BuildStartScreen();

}  // namespace lastpiece
