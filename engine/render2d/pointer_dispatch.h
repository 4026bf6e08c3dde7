#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render2d/pointer_target_provider.h"

namespace engine {

class GameObject;

// Sends the pointer to its targets in the input phase of each frame (the system is registered
// on first use and again after an engine reset).
//
// On a press the topmost target takes the press: for a world collider its object's pointer
// handlers get OnPointerDown; for a target of any other provider (UI) the event goes to the
// nearest object, the target first and then its ancestors, that has a pointer handler. The
// release goes to the object that took the press, wherever it happens; a UI object also gets
// OnPointerClick when the release is over it. UI hover (enter/exit) follows the pointer.
// Only active and enabled handlers are called.
class PointerDispatch {
 public:
  static constexpr int kWorldPriority = 0;

  // The provider must stay alive until removed or until the next engine reset, which drops
  // every provider (register again on first use after it). Returns an id for RemoveProvider;
  // removing an id twice is harmless.
  static int AddProvider(PointerTargetProvider* provider, int priority);
  static void RemoveProvider(int id);

  // The target that would take a press at this point, and whether it is a world collider.
  struct Target {
    GameObject* object = nullptr;
    bool world = false;
  };
  static Target TopmostAt(Vec2 screenPos);

  // Registers the input-phase system unless it already runs.
  static void EnsureRegistered();
};

}  // namespace engine
