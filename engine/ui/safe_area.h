#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Keeps its object's RectTransform anchored to the screen's safe area: the anchors become the
// safe area as fractions of the screen, refitted when the safe area or the screen size changes.
// Meant for a direct child of a Canvas with zero offsets, whose rectangle then is the safe area.
class SafeArea : public Behaviour {
 public:
  // Anchors (min, max) of a safe area on a screen of the given size in pixels.
  static void AnchorsFor(const Rect& safeArea, Vec2 screenPixels, Vec2& anchorMin, Vec2& anchorMax);
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void Update() override;

 private:
  Rect applied_;
  Vec2 appliedScreen_;
};

}  // namespace engine
