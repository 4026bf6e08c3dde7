/*
 * Moves pixels between SDL surfaces and Image, and finds a surface's ink in place when its format
 * allows. Both copies use the RGBA32 format, whose bytes lie in memory as Rgba8's r, g, b, a, so
 * whole rows go through memcpy. Surfaces are locked while their pixels are touched, and those made
 * here belong to a SurfacePtr, so an early return frees them.
 */
#include "engine/gfx/sdl_surface.h"

#include <algorithm>
#include <cstring>

namespace engine {

Image ImageFromSurface(SDL_Surface* surface) {
  if (surface == nullptr) return {};
  // The conversion makes a new surface; the caller still owns the one passed in.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || SDL_LockSurface(rgba.get()) != 0) return {};
  Image image(rgba->w, rgba->h);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * sizeof(Rgba8);
  // Row by row, because pitch, the bytes from one surface row to the next, may exceed width times
  // 4, while Image rows are packed.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&image.Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w)],
                src + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
  }
  SDL_UnlockSurface(rgba.get());
  return image;
}

PixelRect SurfaceInkBounds(SDL_Surface* surface) {
  if (surface == nullptr) return {};
  const SDL_PixelFormat* format = surface->format;
  // Four bytes a pixel with alpha, as SDL_ttf renders: read the alpha in place.
  if (format->BytesPerPixel != 4 || format->Amask == 0)
    return ImageFromSurface(surface).InkBounds();
  if (SDL_LockSurface(surface) != 0) return {};
  int minX = surface->w, minY = surface->h, maxX = -1, maxY = -1;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      // The mask picks out the alpha bits wherever the format keeps them, so a test against 0
      // needs no shift.
      if ((row[x] & format->Amask) == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  SDL_UnlockSurface(surface);
  if (maxX < 0) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

SurfacePtr SurfaceFromImage(const Image& image) {
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface || SDL_LockSurface(surface.get()) != 0) return nullptr;
  auto* dst = static_cast<std::uint8_t*>(surface->pixels);
  const std::size_t rowBytes = static_cast<std::size_t>(image.Width()) * sizeof(Rgba8);
  for (int y = 0; y < image.Height(); ++y) {
    std::memcpy(
        dst + static_cast<std::ptrdiff_t>(y) * surface->pitch,
        &image.Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width())],
        rowBytes);
  }
  SDL_UnlockSurface(surface.get());
  return surface;
}

}  // namespace engine
