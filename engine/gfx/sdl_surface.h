#pragma once

#include <SDL.h>

#include <memory>

#include "engine/gfx/image.h"

namespace engine {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Copies any SDL surface into an Image (converting its pixel format); empty on failure.
Image ImageFromSurface(SDL_Surface* surface);

// Where the surface has ink (alpha above 0), as ImageFromSurface(surface).InkBounds() finds it
// but without the copy; empty for a null or unreadable surface.
PixelRect SurfaceInkBounds(SDL_Surface* surface);

// An RGBA32 surface holding a copy of the image; null on failure.
SurfacePtr SurfaceFromImage(const Image& image);

}  // namespace engine
