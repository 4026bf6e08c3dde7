#include "engine/gfx/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/gfx/sdl_surface.h"
#include "engine/log/log.h"

namespace engine {

// SDL_ttf counts its own initialisations, so each open font holds one and gives it back.
struct FontLibrary::Font {
  TTF_Font* handle = nullptr;
  int sizePx = 0;
  std::map<std::pair<char32_t, int>, PixelRect> inkBounds;
  ~Font() {
    TTF_CloseFont(handle);
    TTF_Quit();
  }
};

namespace {

std::filesystem::path& DefaultPath() {
  static std::filesystem::path path;
  return path;
}

}  // namespace

std::filesystem::path FontLibrary::DefaultFontPath() {
  return DefaultPath();
}

void FontLibrary::SetDefaultFontPath(std::filesystem::path path) {
  DefaultPath() = std::move(path);
}

std::optional<FontLibrary> FontLibrary::Open(const std::filesystem::path& path,
                                             std::string* error) {
  const auto fail = [&](std::string message) -> std::optional<FontLibrary> {
    if (error != nullptr) *error = std::move(message);
    return std::nullopt;
  };
  if (TTF_Init() != 0) return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  auto font = std::make_unique<Font>();
  font->handle = TTF_OpenFont(path.c_str(), 16);
  if (font->handle == nullptr) {
    return fail("cannot open font " + path.string() + ": " + TTF_GetError());
  }
  font->sizePx = 16;
  return FontLibrary(std::move(font));
}

FontLibrary::FontLibrary(std::unique_ptr<Font> font) : font_(std::move(font)) {}
FontLibrary::FontLibrary(FontLibrary&& other) noexcept = default;
FontLibrary& FontLibrary::operator=(FontLibrary&& other) noexcept = default;
FontLibrary::~FontLibrary() = default;

bool FontLibrary::UseSize(int sizePx) {
  if (!font_ || sizePx < 1) return false;
  if (font_->sizePx == sizePx) return true;
  if (TTF_SetFontSize(font_->handle, sizePx) != 0) {
    Log::Error(std::string("cannot set font size: ") + TTF_GetError());
    return false;
  }
  font_->sizePx = sizePx;
  return true;
}

Image FontLibrary::RenderText(std::string_view utf8, int sizePx, Color color) {
  if (utf8.empty() || !UseSize(sizePx)) return {};
  TTF_SetFontHinting(font_->handle, TTF_HINTING_NORMAL);
  const std::string text(utf8);  // SDL_ttf wants a terminated string
  SurfacePtr surface(TTF_RenderUTF8_Blended(font_->handle, text.c_str(), {255, 255, 255, 255}));
  if (!surface) {
    Log::Error(std::string("cannot render text: ") + TTF_GetError());
    return {};
  }
  Image image = ImageFromSurface(surface.get());
  image.Tint(color);
  return image;
}

namespace {

// The ink of a 32-bit surface, read from its alpha channel in place.
PixelRect AlphaInkBounds(const SDL_Surface& surface) {
  const std::uint32_t mask = surface.format->Amask;
  int minX = surface.w, minY = surface.h, maxX = -1, maxY = -1;
  for (int y = 0; y < surface.h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                               static_cast<std::ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      if ((row[x] & mask) == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace

TextSize FontLibrary::MeasureText(std::string_view utf8, int sizePx) {
  if (!UseSize(sizePx)) return {};
  TTF_SetFontHinting(font_->handle, TTF_HINTING_NORMAL);
  TextSize size{0, TTF_FontHeight(font_->handle)};
  if (utf8.empty()) return size;
  const std::string text(utf8);
  if (TTF_SizeUTF8(font_->handle, text.c_str(), &size.width, nullptr) != 0) {
    Log::Error(std::string("cannot measure text: ") + TTF_GetError());
    return {};
  }
  return size;
}

bool FontLibrary::HasGlyph(char32_t codepoint) {
  return font_ && TTF_GlyphIsProvided32(font_->handle, codepoint) != 0;
}

Image FontLibrary::RenderGlyph(char32_t codepoint, int sizePx, Color color) {
  if (!HasGlyph(codepoint) || !UseSize(sizePx)) return {};
  TTF_SetFontHinting(font_->handle, TTF_HINTING_NONE);
  SurfacePtr surface(TTF_RenderGlyph32_Blended(font_->handle, codepoint, {255, 255, 255, 255}));
  if (!surface) {
    Log::Error(std::string("cannot render glyph: ") + TTF_GetError());
    return {};
  }
  Image image = ImageFromSurface(surface.get());
  image.Tint(color);
  return image;
}

PixelRect FontLibrary::GlyphInkBounds(char32_t codepoint, int sizePx) {
  if (!font_) return {};
  const auto known = font_->inkBounds.find({codepoint, sizePx});
  if (known != font_->inkBounds.end()) return known->second;
  if (!HasGlyph(codepoint) || !UseSize(sizePx)) return {};
  TTF_SetFontHinting(font_->handle, TTF_HINTING_NONE);
  SurfacePtr surface(TTF_RenderGlyph32_Blended(font_->handle, codepoint, {255, 255, 255, 255}));
  if (!surface) {
    Log::Error(std::string("cannot render glyph: ") + TTF_GetError());
    return {};
  }
  PixelRect ink;
  if (surface->format->BytesPerPixel == 4 && surface->format->Amask != 0 &&
      SDL_LockSurface(surface.get()) == 0) {
    ink = AlphaInkBounds(*surface);
    SDL_UnlockSurface(surface.get());
  } else {
    ink = ImageFromSurface(surface.get()).InkBounds();
  }
  font_->inkBounds[{codepoint, sizePx}] = ink;
  return ink;
}

}  // namespace engine
