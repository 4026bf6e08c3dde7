#pragma once

#include "engine/core/input.h"

namespace engine {

// The platform's "back" action: Escape on desktop. True only in the frame the key went down.
struct BackKey {
  static bool WentDown() { return Input::keyDown(Key::Escape); }
};

}  // namespace engine
