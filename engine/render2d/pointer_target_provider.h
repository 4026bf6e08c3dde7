#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

struct PointerHit {
  GameObject* target = nullptr;  // nullptr: nothing under the point
  int order = 0;                 // among hits of providers with equal priority, higher wins
};

// A source of pointer targets (the UI canvases, the world colliders). Registered with
// PointerDispatch under a priority: providers are asked from the highest priority down and
// the first priority level that reports a hit takes the event.
class PointerTargetProvider {
 public:
  virtual ~PointerTargetProvider() = default;
  // The topmost target under a screen point (pixels, bottom-left origin).
  virtual PointerHit HitTest(Vec2 screenPos) = 0;
};

}  // namespace engine
