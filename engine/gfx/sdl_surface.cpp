#include "engine/gfx/sdl_surface.h"

#include <cstring>

namespace engine {

Image ImageFromSurface(SDL_Surface* surface) {
  if (surface == nullptr) return {};
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || SDL_LockSurface(rgba.get()) != 0) return {};
  Image image(rgba->w, rgba->h);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * sizeof(Rgba8);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&image.Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w)],
                src + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
  }
  SDL_UnlockSurface(rgba.get());
  return image;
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
