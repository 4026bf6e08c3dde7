#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render2d/screen.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace lastpiece {

// Fits its rectangle to the screen's safe area (bottom-left origin): the anchors become the
// safe area as fractions of the canvas's pixel size, refitted in the frame after the orientation
// or the safe area changes.
class SafeAreaSetter : public engine::Behaviour {
 public:
  engine::Handle<engine::Canvas> _canvas;  // the nearest one above when not set

  void ApplySafeArea();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::ScreenOrientation _currentOrientation = engine::ScreenOrientation::Portrait;
  engine::Handle<engine::RectTransform> _panelSafeArea;
  engine::Rect _currentSafeArea;
};

}  // namespace lastpiece
