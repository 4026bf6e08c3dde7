#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/input.h"
#include "engine/sdl/letterbox.h"

union SDL_Event;

namespace engine {

// The engine key for an SDL key, if the engine knows it.
std::optional<Key> KeyFromSdl(std::int32_t sdlKeycode);

// Feeds a mouse (left button; touches arrive as it too) or key event to Input. Returns whether
// the event was one of those.
bool FeedInputEvent(const SDL_Event& event, const WindowMapping& mapping);

}  // namespace engine
