#include "board/chess_piece_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log/log.h"

namespace lastpiece {
namespace {

using engine::Color;
using engine::Image;
using engine::PixelRect;
using engine::Rgba8;

// The outlined glyphs start at U+2654, the filled ones at U+265A.
constexpr char32_t kOutlinedKing = 0x2654;
constexpr char32_t kFilledKing = 0x265A;
// Share of the picture's height that the tallest glyph's ink takes.
constexpr float kInkShare = 0.8f;
constexpr std::uint8_t kSolidAlpha = 128;

// Makes the body solid: pixels the outside cannot reach without crossing ink of either glyph
// are holes (the filled glyph's inner detail lines, gaps the line work closes); they and the
// ink bordering them become opaque, while the outer edge keeps its antialiasing.
void CloseHoles(Image& body, const Image& lines, Rgba8 fill) {
  const int w = body.Width(), h = body.Height();
  const auto clear = [&](int x, int y) {
    return std::max(body.At(x, y).a, lines.At(x, y).a) < kSolidAlpha;
  };
  std::vector<bool> outside(static_cast<std::size_t>(w) * h, false);
  std::vector<std::pair<int, int>> stack;
  const auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const std::size_t i = static_cast<std::size_t>(y) * w + x;
    if (outside[i] || !clear(x, y)) return;
    outside[i] = true;
    stack.emplace_back(x, y);
  };
  for (int x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
  for (int y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
  }
  const auto isHole = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    return !outside[static_cast<std::size_t>(y) * w + x] && clear(x, y);
  };
  Image closed = body;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool nearHole = false;
      for (int dy = -1; dy <= 1 && !nearHole; ++dy) {
        for (int dx = -1; dx <= 1 && !nearHole; ++dx) nearHole = isHole(x + dx, y + dy);
      }
      if (nearHole) closed.Set(x, y, fill);
    }
  }
  body = std::move(closed);
}

template <typename Height>
int Tallest(Height height) {
  int tallest = 0;
  for (char32_t c = kFilledKing; c < kFilledKing + 6; ++c) tallest = std::max(tallest, height(c));
  return tallest;
}

// The font size at which the tallest of the six glyphs fills kInkShare of sizePx. The outlines'
// metrics give a first guess without rendering; ink does not grow quite in proportion to the
// font size, so the rendered ink at that guess corrects it.
int FontSizeFor(engine::FontLibrary& fonts, int sizePx) {
  const float target = sizePx * kInkShare;
  int fontPx = sizePx;
  const auto correct = [&](int tallest) {
    if (tallest == 0) return false;
    fontPx = std::max(1, static_cast<int>(std::lround(fontPx * target / tallest)));
    return true;
  };
  if (!correct(Tallest([&](char32_t c) { return fonts.GlyphOutlineHeight(c, fontPx); }))) return 0;
  if (!correct(Tallest([&](char32_t c) { return fonts.GlyphInkBounds(c, fontPx).height; }))) {
    return 0;
  }
  return fontPx;
}

// The font orders its chess glyphs king, queen, rook, bishop, knight, pawn: the reverse of the
// piece types.
char32_t GlyphOffset(ChessPieceType type) {
  return static_cast<char32_t>(static_cast<int>(ChessPieceType::King) - static_cast<int>(type));
}

}  // namespace

std::filesystem::path PieceFontPath() {
  return LP_PIECE_FONT_PATH;
}

ChessPieceColors DefaultChessPieceColors(bool black) {
  if (black) return {Color::FromRgb8(0x2B, 0x2B, 0x30), Color::FromRgb8(0xD9, 0xD9, 0xDE)};
  return {Color::FromRgb8(0xFA, 0xF8, 0xF2), Color::FromRgb8(0x1E, 0x1E, 0x22)};
}

Image RenderChessPiece(engine::FontLibrary& fonts, ChessPieceType type,
                       const ChessPieceColors& colors, int sizePx) {
  if (sizePx < 1) return {};
  const char32_t index = GlyphOffset(type);
  if (!fonts.HasGlyph(kFilledKing + index) || !fonts.HasGlyph(kOutlinedKing + index)) {
    engine::Log::Error("the font has no chess glyphs");
    return {};
  }
  const int fontPx = FontSizeFor(fonts, sizePx);
  Image body = fonts.RenderGlyph(kFilledKing + index, fontPx, colors.fill);
  const Image lines = fonts.RenderGlyph(kOutlinedKing + index, fontPx, colors.lines);
  const PixelRect ink = body.InkBounds();
  if (ink.IsEmpty()) return {};
  CloseHoles(body, lines, Rgba8::From(colors.fill));

  // Both glyphs share the font's origin, so one shift centres them together; whole pixels keep
  // the font's antialiasing as crisp as it was rendered.
  const int x = static_cast<int>(std::lround((sizePx - ink.width) / 2.0)) - ink.x;
  const int y = static_cast<int>(std::lround((sizePx - ink.height) / 2.0)) - ink.y;
  Image picture(sizePx, sizePx);
  picture.Composite(body, x, y);
  picture.Composite(lines, x, y);
  return picture;
}

Image RenderChessPiece(engine::FontLibrary& fonts, ChessPieceType type, bool black, int sizePx) {
  return RenderChessPiece(fonts, type, DefaultChessPieceColors(black), sizePx);
}

}  // namespace lastpiece
