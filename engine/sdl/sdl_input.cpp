/*
 * Translates SDL mouse and keyboard events into calls on Input. Pointer positions go through the
 * window mapping first, and keycodes through KeyFromSdl. The result tells whether the event was of
 * a handled type, not whether anything was fed.
 */
#include "engine/sdl/sdl_input.h"

#include <SDL.h>

namespace engine {
namespace {

Vec2 ToVec2(int x, int y) {
  return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

std::optional<Key> KeyFromSdl(std::int32_t sdlKeycode) {
  switch (sdlKeycode) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the back button of phones and some mice
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

bool FeedInputEvent(const SDL_Event& event, const WindowMapping& mapping) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // Motion carries the button state too, so a drag keeps reporting the pointer as held.
      Input::FeedPointer(mapping.ToScreen(ToVec2(event.motion.x, event.motion.y)),
                         (event.motion.state & SDL_BUTTON_LMASK) != 0);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Other buttons are reported as handled but feed nothing, so they cannot press or release
      // the pointer.
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      Input::FeedPointer(mapping.ToScreen(ToVec2(event.button.x, event.button.y)),
                         event.type == SDL_MOUSEBUTTONDOWN);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat != 0) return true;  // held keys give one edge
      // A key without an engine counterpart is dropped here, yet the event still counts as
      // handled.
      if (const std::optional<Key> key = KeyFromSdl(event.key.keysym.sym)) {
        Input::FeedKey(*key, event.type == SDL_KEYDOWN);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
