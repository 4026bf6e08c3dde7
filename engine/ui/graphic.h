#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct DrawList;
class RectTransform;

// Something a canvas draws in its object's RectTransform: an image or a text label. It is a
// pointer target when raycastTarget is set (and no CanvasGroup above lets rays through).
class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Set by a widget on the same object (a pressed button); multiplies the colour when drawn.
  Color tint = Color::White();

  RectTransform* rectTransform() const;
  // Colour times tint, with the alpha of the CanvasGroups above multiplied in.
  Color DrawnColor(float groupAlpha) const;

  // Appends what it shows, for a screen of the given height in pixels.
  virtual void AppendTo(DrawList& list, float groupAlpha, float screenHeight) const = 0;

  // A rectangle local to the RectTransform's pivot as back ends take it: the box before
  // rotation in screen pixels with a top-left origin, the clockwise turn and its pivot.
  struct ScreenBox {
    Rect dst;
    float rotationDeg = 0;
    Vec2 pivot{0.5f, 0.5f};  // fraction of dst from its top-left corner
  };
  static ScreenBox ToScreen(const RectTransform& rt, const Rect& local, float screenHeight);

 protected:
  explicit Graphic(bool isRaycastTarget) : raycastTarget(isRaycastTarget) {}
};

}  // namespace engine
