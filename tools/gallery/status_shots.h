#pragma once

#include "shot.h"

namespace gallery {

// The language window just after a switch of language, and, over the first Easy puzzle, a
// diagnostic banner, the volume sliders of the game menu and the saving indicator.
ShotList StatusShots();

}  // namespace gallery
