#include "engine/render2d/screen.h"

#include "engine/core/engine.h"

namespace engine {

int Screen::width() {
  return Engine::Current().screenWidth();
}
int Screen::height() {
  return Engine::Current().screenHeight();
}
Rect Screen::safeArea() {
  return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

}  // namespace engine
