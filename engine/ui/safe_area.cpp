/*
 * Turns the safe area from pixels into anchor fractions and hands them to the RectTransform.
 * Update compares the current area and screen size with the pair Apply last stored, so it refits
 * only after a change.
 */
#include "engine/ui/safe_area.h"

#include "engine/core/game_object.h"
#include "engine/render2d/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

Vec2 ScreenPixels() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace

void SafeArea::AnchorsFor(const Rect& safeArea, Vec2 screenPixels, Vec2& anchorMin,
                          Vec2& anchorMax) {
  if (screenPixels.x <= 0 || screenPixels.y <= 0) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    return;
  }
  // An area starting at x 100 and 1800 wide on a 2000 pixel screen gives anchors 0.05 and 0.95.
  anchorMin = {safeArea.x / screenPixels.x, safeArea.y / screenPixels.y};
  anchorMax = {(safeArea.x + safeArea.width) / screenPixels.x,
               (safeArea.y + safeArea.height) / screenPixels.y};
}

void SafeArea::Apply() {
  applied_ = Screen::safeArea();
  appliedScreen_ = ScreenPixels();
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Vec2 lo, hi;
  AnchorsFor(applied_, appliedScreen_, lo, hi);
  rt->SetAnchors(lo, hi);
}

void SafeArea::Update() {
  if (!(Screen::safeArea() == applied_) || !(ScreenPixels() == appliedScreen_)) Apply();
}

}  // namespace engine
