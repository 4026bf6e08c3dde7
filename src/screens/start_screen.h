#pragma once

namespace lastpiece {

// The screen "Start" (index 1): the difficulty, puzzle, board-theme and achievement pages that
// slide sideways, the tab bar, the menu's windows and links, the play-as window that takes a
// puzzle on to "Game", and the loader with its wipe.
void BuildStartScreen();

}  // namespace lastpiece
