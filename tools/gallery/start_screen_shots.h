#pragma once

#include "shot.h"

namespace gallery {

// The intro that leads to it, and the states of the Start screen: the difficulty page, the puzzle
// list, the board-theme and achievement pages, and every window its menu and its puzzle icons
// open.
ShotList StartScreenShots();

}  // namespace gallery
