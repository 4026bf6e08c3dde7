#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/gfx/image.h"

struct SDL_Surface;

namespace engine {

struct SurfaceDeleter;

struct TextSize {
  int width = 0;
  int height = 0;  // the font's line height, also for an empty text
  constexpr bool operator==(const TextSize&) const = default;
};

// One TrueType font opened through SDL_ttf, rendered at any pixel size (one pixel per point).
// Needs no window or video driver. Main thread only, as SDL_ttf itself.
class FontLibrary {
 public:
  // The UI font the app chose with SetDefaultFontPath; empty until then.
  static std::filesystem::path DefaultFontPath();
  static void SetDefaultFontPath(std::filesystem::path path);

  // Opens the font file; nothing when it is missing or unreadable (error, when given, says why).
  static std::optional<FontLibrary> Open(const std::filesystem::path& path,
                                         std::string* error = nullptr);

  FontLibrary(FontLibrary&& other) noexcept;
  FontLibrary& operator=(FontLibrary&& other) noexcept;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

  // UTF-8 text on one line, in colour over transparency. An empty text (or a size below 1)
  // gives an empty image; a text SDL_ttf cannot render is logged and gives an empty image too.
  Image RenderText(std::string_view utf8, int sizePx, Color color);
  TextSize MeasureText(std::string_view utf8, int sizePx);

  bool HasGlyph(char32_t codepoint);
  // One glyph, unhinted so that glyphs designed to overlay each other line up; the picture is
  // the glyph's advance wide and the font's line high, with the baseline where text has it.
  Image RenderGlyph(char32_t codepoint, int sizePx, Color color);
  // Where RenderGlyph's picture has ink (alpha above 0), found without making the picture and
  // remembered per glyph and size: sizing a glyph to a box measures the same glyphs often.
  PixelRect GlyphInkBounds(char32_t codepoint, int sizePx);
  // The height of the unhinted glyph's outline at that size, from the font's metrics alone:
  // within a pixel or so of its ink, for a first guess that renders nothing. 0 without it.
  int GlyphOutlineHeight(char32_t codepoint, int sizePx);

 private:
  struct Font;
  explicit FontLibrary(std::unique_ptr<Font> font);
  bool UseSize(int sizePx);
  // The glyph in white, unhinted; null (logged when SDL_ttf fails) without it.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> GlyphSurface(char32_t codepoint, int sizePx);

  std::unique_ptr<Font> font_;
};

}  // namespace engine
