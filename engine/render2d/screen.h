#pragma once

#include "engine/core/math.h"

namespace engine {

// The window's size in pixels, as the engine's screen size gives it.
class Screen {
 public:
  static int width();
  static int height();
  // The part of the screen free of notches and bars: the whole screen on our platforms.
  // Pixels, bottom-left origin.
  static Rect safeArea();
};

}  // namespace engine
