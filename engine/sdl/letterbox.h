#pragma once

#include "engine/core/math.h"
#include "engine/gfx/image.h"

namespace engine {

// The game is drawn in portrait 9:16; a window of another shape shows bars around it.
inline constexpr int kAspectWidth = 9;
inline constexpr int kAspectHeight = 16;

// The largest 9:16 area centred in a window of the given pixel size (top-left origin), at least
// one pixel each way. It is the engine's screen; an empty window gives an empty area.
PixelRect LetterboxViewport(int windowWidth, int windowHeight);

// A window pixel position (top-left origin, y down) as a screen position inside the viewport
// (bottom-left origin, y up), as Input expects.
Vec2 WindowToScreen(Vec2 windowPixels, const PixelRect& viewport);

// Where the game's screen sits in the window: the viewport in renderer pixels, and renderer
// pixels per window coordinate (above 1 on high-density displays).
struct WindowMapping {
  PixelRect viewport;
  Vec2 pixelsPerPoint{1, 1};
  // A window position (window coordinates, top-left origin) as a screen position.
  Vec2 ToScreen(Vec2 window) const;
};

}  // namespace engine
