/*
 * Keeps a panel's anchors in step with the screen. Start finds the canvas and panel and makes the
 * first fit; Update compares the screen with the stored orientation and area and calls
 * ApplySafeArea only when one differs. ApplySafeArea stores both again, which ends the refitting
 * until the next change.
 */
#include "shell/safe_area_setter.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace lastpiece {
namespace {

// Looks on the object itself first, then climbs its parents. With a null result, ApplySafeArea
// measures against the screen size instead.
engine::Canvas* NearestCanvas(engine::GameObject* go) {
  for (; go; go = go->parent()) {
    if (auto* canvas = go->GetComponent<engine::Canvas>()) return canvas;
  }
  return nullptr;
}

}  // namespace

void SafeAreaSetter::Start() {
  if (!_canvas) _canvas = NearestCanvas(gameObject());
  _panelSafeArea = GetComponent<engine::RectTransform>();
  _currentOrientation = engine::Screen::orientation();
  _currentSafeArea = engine::Screen::safeArea();
  ApplySafeArea();
}

void SafeAreaSetter::Update() {
  if (engine::Screen::orientation() != _currentOrientation ||
      !(engine::Screen::safeArea() == _currentSafeArea)) {
    ApplySafeArea();
  }
}

void SafeAreaSetter::ApplySafeArea() {
  engine::RectTransform* panel = _panelSafeArea.get();
  if (!panel) return;
  const engine::Rect area = engine::Screen::safeArea();
  const engine::Canvas* canvas = _canvas.get();
  const engine::Vec2 pixels = canvas ? canvas->pixelSize()
                                     : engine::Vec2{static_cast<float>(engine::Screen::width()),
                                                    static_cast<float>(engine::Screen::height())};
  // A window (or safe area) with no size has no fractions to give: the rectangle stays as it was.
  if (pixels.x > 0 && pixels.y > 0 && area.width > 0 && area.height > 0) {
    // An area at (0, 100) of 1000 by 1800 on a 1000 by 2000 canvas gives anchors (0, 0.05) and (1,
    // 0.95).
    panel->SetAnchors({area.x / pixels.x, area.y / pixels.y},
                      {(area.x + area.width) / pixels.x, (area.y + area.height) / pixels.y});
  }
  _currentOrientation = engine::Screen::orientation();
  _currentSafeArea = area;
}

}  // namespace lastpiece
