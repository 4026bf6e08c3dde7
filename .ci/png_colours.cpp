// Checks that a PNG exists and is not blank: it must hold more than one colour. Exit status 0
// when it does; 1, with the reason, when not.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (loaded == nullptr) {
    std::fprintf(stderr, "%s: cannot read: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    std::fprintf(stderr, "%s: cannot convert: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  std::set<std::uint32_t> colours;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, row + 4 * x, 4);
      colours.insert(pixel);
    }
  }
  std::printf("%s: %dx%d, %zu colours\n", argv[1], rgba->w, rgba->h, colours.size());
  SDL_FreeSurface(rgba);
  return colours.size() > 1 ? 0 : 1;
}
