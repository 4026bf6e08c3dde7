/*
 * Answers size, orientation and safe area from the current engine's screen size, read anew at each
 * call. The one thing stored here is the safe-area override, which an engine reset clears.
 */
#include "engine/render2d/screen.h"

#include "engine/core/engine.h"

namespace engine {
namespace {

std::optional<Rect>& SafeAreaOverride() {
  static std::optional<Rect> area = [] {
    // The initialiser runs once, on first use, so the hook is added a single time.
    Engine::AddResetHook([] { SafeAreaOverride().reset(); });
    return std::optional<Rect>{};
  }();
  return area;
}

}  // namespace

int Screen::width() {
  return Engine::Current().screenWidth();
}
int Screen::height() {
  return Engine::Current().screenHeight();
}
ScreenOrientation Screen::orientation() {
  return height() >= width() ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}
Rect Screen::safeArea() {
  if (const std::optional<Rect>& area = SafeAreaOverride()) return *area;
  return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}
void Screen::SetSafeArea(std::optional<Rect> area) {
  SafeAreaOverride() = area;
}

}  // namespace engine
