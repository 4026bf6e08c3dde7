/*
 * Computes a graphic's final colour and maps its pivot-relative rectangle from y-up space to the
 * y-down box that is drawn.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

Color Graphic::DrawnColor(float groupAlpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

Graphic::ScreenBox Graphic::ToScreen(const RectTransform& rt, const Rect& local,
                                     float screenHeight) {
  const Transform& t = rt.transform();
  const Vec3 pivot = t.position();
  const Vec3 scale = t.lossyScale();
  const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  const float w = local.width * sx, h = local.height * sy;
  const float left = pivot.x + local.x * sx;
  const float top = pivot.y + (local.y + local.height) * sy;
  ScreenBox box;
  // With pivot.y 100, local y -10, height 20, scale 1 and a 600 pixel screen, top is 110 and the
  // box starts at 490.
  box.dst = {left, screenHeight - top, w, h};
  box.rotationDeg = -t.eulerZ();  // counter-clockwise in the world, y up
  // An empty box has no fraction to compute, so its centre is used instead of dividing by zero.
  box.pivot = {w > 0 ? (pivot.x - left) / w : 0.5f, h > 0 ? (top - pivot.y) / h : 0.5f};
  return box;
}

}  // namespace engine
