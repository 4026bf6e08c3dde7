#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

// The window's size in pixels, as the engine's screen size gives it.
class Screen {
 public:
  static int width();
  static int height();
  // Portrait while the window is at least as tall as it is wide.
  static ScreenOrientation orientation();
  // The part of the screen free of notches and bars: the whole screen on our platforms unless
  // SetSafeArea chose another. Pixels, bottom-left origin.
  static Rect safeArea();
  // A device's cut-out, as tests and the gallery stage one; nothing restores the whole screen.
  static void SetSafeArea(std::optional<Rect> area);
};

}  // namespace engine
