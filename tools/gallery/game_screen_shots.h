#pragma once

#include "shot.h"

namespace gallery {

// The states of the Game screen: each set's board, a held piece, the movement pattern, the hint
// window, the first-move arrow, the last-piece mark, the menu, the welcome and the tutorial, the
// level-completed screen mid-count and at its end, the coin balance counting up during the
// payout, and low time.
ShotList GameScreenShots();

}  // namespace gallery
