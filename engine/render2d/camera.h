#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// An orthographic camera looking down the z axis at its object's position (the object's
// rotation and scale are not used). It shows orthographicSize world units above and below its
// centre; the width follows from the aspect of its viewport on the screen.
class Camera final : public Behaviour {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::FromRgb8(49, 77, 121);
  int depth = 0;  // cameras draw in increasing depth
  // Not drawn every frame: only in the frame after each Render() call.
  bool renderOnDemand = false;
  Rect viewportRect{0, 0, 1, 1};  // fraction of the screen, bottom-left origin

  // Screen pixels (bottom-left origin; z = distance in front of the camera) to world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // 0..1 across the camera's viewport (bottom-left origin); z = distance in front.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;

  float aspect() const;
  // World units per screen pixel is the inverse.
  float pixelsPerWorldUnit() const;
  // Its viewport in screen pixels, bottom-left origin.
  Rect pixelRect() const;

  // Asks for this camera's view in the next built draw list.
  void Render() { renderRequested_ = true; }
  // Whether the next draw list shows it; clears a pending Render() request.
  bool TakeDrawTurn();

  // The first enabled camera tagged "MainCamera" (creation order), or nullptr.
  static Camera* main();
  // Enabled cameras on active objects by depth, equal depths in creation order.
  // Into out, whose storage is kept, so a frame allocates nothing.
  static void ActiveByDepth(std::vector<Camera*>& out);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool renderRequested_ = false;
};

}  // namespace engine
