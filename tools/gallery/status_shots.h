#pragma once

#include "shot.h"

namespace gallery {

// The language window, a diagnostic banner, the volume sliders of the game menu and the saving
// indicator, each over the first Easy puzzle.
ShotList StatusShots();

}  // namespace gallery
