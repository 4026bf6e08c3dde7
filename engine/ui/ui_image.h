#pragma once

#include "engine/render2d/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

struct DrawQuad;

// A sprite (or, without one, a plain colour) stretched over the rectangle. A fill shows only
// part of it: from the left edge (Horizontal) or swept clockwise from 12 o'clock (Radial360).
class UIImage final : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Radial360 };

  UIImage() : Graphic(true) {}

  SpritePtr sprite;
  FillMethod fillMethod = FillMethod::None;
  bool preserveAspect = false;  // fit the sprite's shape inside the rectangle, centred

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a value that is not a number counts as 0.
  void SetFillAmount(float amount);

  // The part of the rectangle the picture covers before filling (local to the pivot).
  Rect PictureRect() const;
  // The quad drawn, or nothing (false) when the fill leaves nothing to see.
  bool MakeQuad(DrawQuad& quad, float groupAlpha, float screenHeight) const;

  void AppendTo(DrawList& list, float groupAlpha, float screenHeight) const override;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
