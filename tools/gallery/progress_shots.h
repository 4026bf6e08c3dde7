#pragma once

#include "shot.h"

namespace gallery {

// The statistics window with a player's statistics and the board-theme page, each shown on the
// start screen until its menu places them.
ShotList ProgressShots();

}  // namespace gallery
