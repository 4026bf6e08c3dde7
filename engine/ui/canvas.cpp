/*
 * Converts between window pixels and canvas units and keeps the canvas registered with the UI
 * system while it is enabled. The conversions rest on one scale factor, recomputed from the
 * current window size at each call, so a resize needs no notification. Awake sees to it that a
 * RectTransform exists.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFactorFor(Vec2 windowPixels, Vec2 referenceResolution) {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // The smaller ratio lets the whole reference area fit: 1080x1920 in a 1920x1080 window gives
  // min(1.78, 0.5625) = 0.5625.
  const float s =
      std::min(windowPixels.x / referenceResolution.x, windowPixels.y / referenceResolution.y);
  // A minimised window has no size; keep the units finite.
  return s > 0 ? s : 1;
}

Vec2 Canvas::pixelSize() const {
  const Engine& e = Engine::Current();
  return {static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())};
}

float Canvas::scaleFactor() const {
  return ScaleFactorFor(pixelSize(), referenceResolution);
}

Vec2 Canvas::size() const {
  return pixelSize() / scaleFactor();
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
  return screen / scaleFactor();
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 canvasPoint) const {
  return canvasPoint * scaleFactor();
}

RectTransform* Canvas::rectTransform() const {
  return GetComponent<RectTransform>();
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  UISystem::AddCanvas(this);
}

void Canvas::OnDisable() {
  UISystem::RemoveCanvas(this);
}

}  // namespace engine
