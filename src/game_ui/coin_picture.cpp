/*
 * Paints a coin from back to front, with the size of each shape scaled from the radius.
 */
#include "game_ui/coin_picture.h"

#include <algorithm>

#include "engine/gfx/shapes.h"

namespace lastpiece {

void DrawCoin(engine::Image& image, engine::Vec2 centre, float radius, const CoinStyle& style) {
  if (radius <= 0) return;
  engine::FillCircle(image, centre, radius, style.rim);
  engine::FillCircle(image, centre, radius * 0.84f, style.face);
  // The ring is at least 1 thick: radius 10 gives 0.5, which is raised to 1.
  engine::DrawRing(image, centre, radius * 0.72f, std::max(1.0f, radius * 0.05f), style.rim);
  engine::FillStar(image, {centre, 5, radius * 0.21f, radius * 0.5f, 0}, style.mark);
}

}  // namespace lastpiece
