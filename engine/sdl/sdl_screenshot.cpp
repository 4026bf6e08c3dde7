#include "engine/sdl/sdl_screenshot.h"

#include <SDL.h>

#include "engine/gfx/png_file.h"

namespace engine {

std::optional<Image> ReadRendererPixels(SDL_Renderer* renderer, const PixelRect& area,
                                        std::string* error) {
  if (area.IsEmpty()) {
    if (error) *error = "nothing to read: the screen is empty";
    return std::nullopt;
  }
  // The area is absolute, so read with no viewport, then put the caller's back.
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderSetViewport(renderer, nullptr);
  Image image(area.width, area.height);
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  const int result =
      SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(),
                           area.width * static_cast<int>(sizeof(Rgba8)));
  SDL_RenderSetViewport(renderer, &viewport);
  if (result != 0) {
    if (error) *error = std::string("cannot read the screen: ") + SDL_GetError();
    return std::nullopt;
  }
  // The screen is opaque; a target without an alpha channel may read back anything there.
  for (Rgba8& pixel : image.Pixels()) pixel.a = 255;
  return image;
}

bool SaveRendererPng(SDL_Renderer* renderer, const PixelRect& area,
                     const std::filesystem::path& path, std::string* error) {
  std::optional<Image> image = ReadRendererPixels(renderer, area, error);
  return image && SavePng(*image, path, error);
}

}  // namespace engine
