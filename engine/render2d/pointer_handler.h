#pragma once

#include "engine/core/math.h"

namespace engine {

struct PointerEvent {
  Vec2 screenPosition;  // pixels, bottom-left origin
};

// Implemented by components that react to the pointer. World objects (box colliders) get
// OnPointerDown when pressed on and OnPointerUp when that press ends, wherever the pointer is
// then. UI targets get, in addition, OnPointerEnter/Exit while the pointer moves over them and
// OnPointerClick when a press ends over the object that received it.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace engine
