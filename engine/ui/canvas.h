#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform;

// Root of a UI tree, on a root object. Its rectangle covers the whole window; one canvas unit
// is scaleFactor() pixels, chosen so the portrait reference area fits inside the window (the
// window's extra width or height shows around it). Canvases draw above the world, in
// increasing sortingOrder (ties: the one enabled first draws first).
class Canvas final : public Behaviour {
 public:
  Vec2 referenceResolution{1080, 1920};
  int sortingOrder = 0;

  static float ScaleFactorFor(Vec2 windowPixels, Vec2 referenceResolution);

  float scaleFactor() const;
  Vec2 pixelSize() const;  // the window, in pixels
  Vec2 size() const;       // the window, in canvas units
  // Screen pixels (bottom-left origin) to canvas units from the canvas's lower-left corner.
  Vec2 ScreenToCanvasPoint(Vec2 screen) const;
  Vec2 CanvasToScreenPoint(Vec2 canvasPoint) const;

  // Added when the canvas wakes if the object has none.
  RectTransform* rectTransform() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
