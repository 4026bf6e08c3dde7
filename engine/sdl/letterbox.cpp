#include "engine/sdl/letterbox.h"

#include <algorithm>

namespace engine {

PixelRect LetterboxViewport(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {};
  // 64-bit products: a huge window must not overflow the comparison.
  const long long w = windowWidth, h = windowHeight;
  // At least one pixel either way, so a window squeezed to a sliver still has a screen.
  if (w * kAspectHeight > h * kAspectWidth) {
    // Too wide: full height, bars left and right.
    const int width = std::max(1, static_cast<int>(h * kAspectWidth / kAspectHeight));
    return {(windowWidth - width) / 2, 0, width, windowHeight};
  }
  const int height = std::max(1, static_cast<int>(w * kAspectHeight / kAspectWidth));
  return {0, (windowHeight - height) / 2, windowWidth, height};
}

Vec2 WindowToScreen(Vec2 windowPixels, const PixelRect& viewport) {
  return {windowPixels.x - static_cast<float>(viewport.x),
          static_cast<float>(viewport.y + viewport.height) - windowPixels.y};
}

Vec2 WindowMapping::ToScreen(Vec2 window) const {
  return WindowToScreen({window.x * pixelsPerPoint.x, window.y * pixelsPerPoint.y}, viewport);
}

}  // namespace engine
