#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace engine {

// First component of type T on an active object (a behaviour only when enabled), in creation
// order of the objects. Objects of a screen still being built are not found.
template <class T>
T* FindObjectOfType() {
  T* found = nullptr;
  Engine::Current().world().ForEachActiveComponent([&found](Component* c) {
    found = dynamic_cast<T*>(c);
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
