/*
 * Draws and measures text and single glyphs through one SDL_ttf font handle. The handle remembers
 * its size and hinting, so each method that draws or measures sets both before using it: normal
 * hinting for text, none for glyphs. Ink is rendered in white and coloured afterwards with Tint.
 * Glyph ink bounds are cached with the font, and a request that fails returns an empty or zero
 * result.
 */
#include "engine/gfx/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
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
  // The font has to be closed before TTF_Quit, which may shut down the library it depends on.
  ~Font() {
    TTF_CloseFont(handle);
    TTF_Quit();
  }
};

namespace {

std::filesystem::path& DefaultPath() {
  // Built on first use, so it is ready even when another file's static initialiser sets the path.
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
  // Created only once TTF_Init has succeeded: from here on, each way out gives that initialisation
  // back through the destructor, and a failed start gives back nothing.
  auto font = std::make_unique<Font>();
  font->handle = TTF_OpenFont(path.c_str(), 16);
  if (font->handle == nullptr) {
    // The message is built before font is destroyed, so the error text is read while SDL_ttf is
    // still running.
    return fail("cannot open font " + path.string() + ": " + TTF_GetError());
  }
  font->sizePx = 16;
  return FontLibrary(std::move(font));
}

FontLibrary::FontLibrary(std::unique_ptr<Font> font) : font_(std::move(font)) {}
// The moves and the destructor are defined here because unique_ptr can delete a Font only where
// its type is complete.
FontLibrary::FontLibrary(FontLibrary&& other) noexcept = default;
FontLibrary& FontLibrary::operator=(FontLibrary&& other) noexcept = default;
FontLibrary::~FontLibrary() = default;

bool FontLibrary::UseSize(int sizePx) {
  // A moved-from library has a null font_ and is refused here, before the handle is touched.
  if (!font_ || sizePx < 1) return false;
  if (font_->sizePx == sizePx) return true;
  if (TTF_SetFontSize(font_->handle, sizePx) != 0) {
    Log::Error(std::string("cannot set font size: ") + TTF_GetError());
    return false;
  }
  // Recorded only after success, so a failed change is tried again at the next request instead of
  // being taken as done.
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

TextSize FontLibrary::MeasureText(std::string_view utf8, int sizePx) {
  if (!UseSize(sizePx)) return {};
  TTF_SetFontHinting(font_->handle, TTF_HINTING_NORMAL);
  // Empty text has no width but keeps the full height of a line, so a blank line takes up the same
  // room as a written one.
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

SurfacePtr FontLibrary::GlyphSurface(char32_t codepoint, int sizePx) {
  if (!HasGlyph(codepoint) || !UseSize(sizePx)) return nullptr;
  // Without hinting the outline is not fitted to the pixel grid, so a glyph keeps its shape across
  // sizes.
  TTF_SetFontHinting(font_->handle, TTF_HINTING_NONE);
  SurfacePtr surface(TTF_RenderGlyph32_Blended(font_->handle, codepoint, {255, 255, 255, 255}));
  if (!surface) Log::Error(std::string("cannot render glyph: ") + TTF_GetError());
  return surface;
}

Image FontLibrary::RenderGlyph(char32_t codepoint, int sizePx, Color color) {
  SurfacePtr surface = GlyphSurface(codepoint, sizePx);
  if (!surface) return {};
  Image image = ImageFromSurface(surface.get());
  image.Tint(color);
  return image;
}

PixelRect FontLibrary::GlyphInkBounds(char32_t codepoint, int sizePx) {
  if (!font_) return {};
  const auto known = font_->inkBounds.find({codepoint, sizePx});
  if (known != font_->inkBounds.end()) return known->second;
  // White ink keeps the glyph's own alpha, so no tint is needed to find it.
  SurfacePtr surface = GlyphSurface(codepoint, sizePx);
  if (!surface) return {};
  const PixelRect ink = SurfaceInkBounds(surface.get());
  // Only successful renders are stored; a glyph that failed is tried again on the next call.
  font_->inkBounds[{codepoint, sizePx}] = ink;
  return ink;
}

int FontLibrary::GlyphOutlineHeight(char32_t codepoint, int sizePx) {
  if (!HasGlyph(codepoint) || !UseSize(sizePx)) return 0;
  TTF_SetFontHinting(font_->handle, TTF_HINTING_NONE);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_->handle, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
    return 0;
  }
  // Uses the font's metrics without drawing. Heights are measured upwards from the baseline, so a
  // glyph from -3 to 12 is 15 pixels high.
  return std::max(0, maxY - minY);
}

}  // namespace engine
