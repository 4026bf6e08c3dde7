#include "engine/gfx/png_file.h"

#include <SDL.h>
#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "engine/gfx/sdl_surface.h"
#include "engine/platform/regular_file.h"
#include "engine/platform/shared_library.h"
#include "engine/storage/atomic_file.h"

namespace engine {
namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void Report(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
}

// SDL_image and the image libraries it links are loaded the first time a PNG is written or read:
// the game wants them only for a screenshot, and loading them at start costs memory and time.
struct SdlImage {
  int (*savePngRw)(SDL_Surface*, SDL_RWops*, int) = nullptr;
  SDL_Surface* (*loadTypedRw)(SDL_RWops*, int, const char*) = nullptr;
};

// Null (with the reason in `error`) when the library cannot be loaded.
const SdlImage* LoadSdlImage(std::string* error) {
  static const SdlImage* const library = []() -> const SdlImage* {
    void* handle = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    static SdlImage functions;
    const bool all = ResolveSymbol(handle, "IMG_SavePNG_RW", functions.savePngRw) &&
                     ResolveSymbol(handle, "IMG_LoadTyped_RW", functions.loadTypedRw);
    return all ? &functions : nullptr;
  }();
  if (library == nullptr) Report(error, "the image library (SDL2_image) cannot be loaded");
  return library;
}

std::uint32_t ReadBigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// Walks the chunk list: every chunk must fit in the file and the last must be IEND. SDL_image
// would otherwise spend seconds checksumming a damaged chunk length's worth of missing bytes.
bool IsWholePng(std::span<const unsigned char> bytes) {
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

// The size the header declares, read before decoding so that a huge one is refused unread.
// A whole PNG starts with its 13-byte IHDR chunk.
bool DeclaredSize(std::span<const unsigned char> bytes, std::uint32_t& width,
                  std::uint32_t& height) {
  const std::size_t at = kSignature.size();
  if (bytes.size() < at + 8 + 13 || ReadBigEndian(&bytes[at]) != 13 ||
      std::memcmp(&bytes[at + 4], "IHDR", 4) != 0) {
    return false;
  }
  width = ReadBigEndian(&bytes[at + 8]);
  height = ReadBigEndian(&bytes[at + 12]);
  return true;
}

// An SDL stream that appends to a string, so that the encoder's every write is kept in memory
// and the file is written in one checked step.
SDL_RWops* StringWriter(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    // Appending only: the encoder asks where it is, never to go back.
    const auto size =
        static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
    return SDL_SetError("the PNG stream cannot seek");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

bool SavePng(const Image& image, const std::filesystem::path& path, std::string* error) {
  if (image.IsEmpty()) {
    Report(error, "cannot save an empty image to " + path.string());
    return false;
  }
  std::error_code ignored;
  const std::filesystem::file_status target = std::filesystem::status(path, ignored);
  if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target)) {
    Report(error, "cannot write " + path.string() + ": it is not a regular file");
    return false;
  }
  SurfacePtr surface = SurfaceFromImage(image);
  if (!surface) {
    Report(error, std::string("cannot prepare image for ") + path.string() + ": " + SDL_GetError());
    return false;
  }
  const SdlImage* sdlImage = LoadSdlImage(error);
  if (sdlImage == nullptr) return false;
  std::string bytes;
  SDL_RWops* stream = StringWriter(bytes);
  if (stream == nullptr || sdlImage->savePngRw(surface.get(), stream, 1) != 0) {
    Report(error, "cannot encode " + path.string() + ": " + SDL_GetError());
    return false;
  }
  // Beside the target and renamed over it: a failed write leaves an older picture whole.
  try {
    WriteFileAtomically(path, bytes);
  } catch (const std::system_error& e) {
    Report(error, e.what());
    return false;
  }
  return true;
}

std::optional<Image> DecodePng(std::span<const unsigned char> bytes, const std::string& source,
                               std::string* error) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX) || !IsWholePng(bytes)) {
    Report(error, "not a whole PNG file: " + source);
    return std::nullopt;
  }
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (!DeclaredSize(bytes, width, height)) {
    Report(error, "not a PNG file: " + source + " starts with no image header");
    return std::nullopt;
  }
  if (width > kMaxPngSide || height > kMaxPngSide ||
      std::uint64_t{width} * height > kMaxPngPixels) {
    Report(error, "picture too large: " + source + " is " + std::to_string(width) + "x" +
                      std::to_string(height) + " pixels, at most " + std::to_string(kMaxPngSide) +
                      " a side and " + std::to_string(kMaxPngPixels) + " in all");
    return std::nullopt;
  }
  const SdlImage* sdlImage = LoadSdlImage(error);
  if (sdlImage == nullptr) return std::nullopt;
  // Only the PNG decoder runs, whatever the file claims to be.
  SurfacePtr surface(sdlImage->loadTypedRw(
      SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG"));
  if (!surface) {
    Report(error, "cannot read " + source + ": " + SDL_GetError());
    return std::nullopt;
  }
  Image image = ImageFromSurface(surface.get());
  if (image.IsEmpty()) {
    Report(error, "cannot convert " + source + ": " + SDL_GetError());
    return std::nullopt;
  }
  return image;
}

std::optional<Image> LoadPng(const std::filesystem::path& path, std::string* error) {
  std::optional<std::string> bytes;
  try {
    bytes = ReadRegularFile(path);
  } catch (const FileReadError& e) {
    Report(error, "cannot open " + path.string() + ": " + e.what());
    return std::nullopt;
  }
  if (!bytes) {
    Report(error, "cannot open " + path.string() + ": no such file");
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
  return DecodePng({data, bytes->size()}, path.string(), error);
}

}  // namespace engine
