#include "engine/gfx/png_file.h"

#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/gfx/sdl_surface.h"

namespace engine {
namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void Report(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
}

std::uint32_t ReadBigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// Walks the chunk list: every chunk must fit in the file and the last must be IEND. SDL_image
// would otherwise spend seconds checksumming a damaged chunk length's worth of missing bytes.
bool IsWholePng(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < kSignature.size() ||
      std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0) {
    return false;
  }
  std::size_t at = kSignature.size();
  while (bytes.size() - at >= 12) {  // length, type, CRC
    const std::uint32_t length = ReadBigEndian(&bytes[at]);
    if (length > bytes.size() - at - 12) return false;
    const bool end = std::memcmp(&bytes[at + 4], "IEND", 4) == 0;
    at += 12 + std::size_t{length};
    if (end) return true;
  }
  return false;
}

}  // namespace

bool SavePng(const Image& image, const std::filesystem::path& path, std::string* error) {
  if (image.IsEmpty()) {
    Report(error, "cannot save an empty image to " + path.string());
    return false;
  }
  SurfacePtr surface = SurfaceFromImage(image);
  if (!surface) {
    Report(error, std::string("cannot prepare image for ") + path.string() + ": " + SDL_GetError());
    return false;
  }
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    Report(error, "cannot write " + path.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

std::optional<Image> LoadPng(const std::filesystem::path& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Report(error, "cannot open " + path.string());
    return std::nullopt;
  }
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                         std::istreambuf_iterator<char>()};
  if (file.bad() || bytes.size() > static_cast<std::size_t>(INT32_MAX) || !IsWholePng(bytes)) {
    Report(error, "not a whole PNG file: " + path.string());
    return std::nullopt;
  }
  // Only the PNG decoder runs, whatever the file claims to be.
  SurfacePtr surface(
      IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG"));
  if (!surface) {
    Report(error, "cannot read " + path.string() + ": " + IMG_GetError());
    return std::nullopt;
  }
  Image image = ImageFromSurface(surface.get());
  if (image.IsEmpty()) {
    Report(error, "cannot convert " + path.string() + ": " + SDL_GetError());
    return std::nullopt;
  }
  return image;
}

}  // namespace engine
