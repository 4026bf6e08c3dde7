#pragma once

#include "engine/core/math.h"
#include "engine/gfx/image.h"

namespace engine {

struct CheckerboardStyle {
  int cells = 4;                 // cells per side
  int cellSize = 64;             // pixels per cell side
  Color first = Color::White();  // the top-left cell and every other one from it
  Color second = Color::Black();
  int frameWidth = 0;  // pixels of frame around the cells; 0 for none
  Color frame = Color::Black();
  float cornerRadius = 0;  // of the picture's outer corners
};

// A square picture of cells x cells squares in two alternating colours, inside an optional
// frame, cells * cellSize + 2 * frameWidth pixels wide. Cell (column, row) counts from the
// top-left corner. Outside the rounded corners the picture is transparent.
Image MakeCheckerboard(const CheckerboardStyle& style);

}  // namespace engine
