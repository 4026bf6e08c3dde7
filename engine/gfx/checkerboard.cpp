/*
 * Paints the board pixel by pixel from two rounded boxes: coverage of the outer one sets a pixel's
 * opacity, and coverage of the inner one blends from frame colour to cell colour. Negative sizes
 * count as zero.
 */
#include "engine/gfx/checkerboard.h"

#include <algorithm>

#include "engine/gfx/signed_distance.h"

namespace engine {

Image MakeCheckerboard(const CheckerboardStyle& style) {
  const int cells = std::max(0, style.cells);
  const int cellSize = std::max(0, style.cellSize);
  const int frame = std::max(0, style.frameWidth);
  const int inner = cells * cellSize;
  const int size = inner + 2 * frame;
  Image image(size, size);
  if (size == 0) return image;

  const Vec2 centre{size / 2.0f, size / 2.0f};
  const Vec2 outerHalf{size / 2.0f, size / 2.0f};
  const Vec2 innerHalf{inner / 2.0f, inner / 2.0f};
  // The cells' corners follow the outer ones so the frame keeps its width round the bend.
  const float innerRadius = std::max(0.0f, style.cornerRadius - frame);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p = Vec2{x + 0.5f, y + 0.5f} - centre;
      const float outer = sdf::Coverage(sdf::RoundedBox(p, outerHalf, style.cornerRadius));
      if (outer <= 0) continue;
      Color color = style.frame;
      if (inner > 0) {
        // Clamping gives frame pixels the nearest cell's colour for blending. With a frame of 2
        // and four cells of 4, x = 18 gives 16 / 4 = 4, clamped to 3.
        const int column = std::clamp((x - frame) / std::max(1, cellSize), 0, cells - 1);
        const int row = std::clamp((y - frame) / std::max(1, cellSize), 0, cells - 1);
        const Color cell = (column + row) % 2 == 0 ? style.first : style.second;
        // Without a frame, blending here would let the frame colour show along the edge.
        const float inside =
            frame > 0 ? sdf::Coverage(sdf::RoundedBox(p, innerHalf, innerRadius)) : 1.0f;
        color = Lerp(style.frame, cell, inside);
      }
      image.BlendPixel(x, y, color, outer);
    }
  }
  return image;
}

}  // namespace engine
