#pragma once

#include "engine/core/math.h"
#include "engine/gfx/font_library.h"
#include "engine/gfx/image.h"

namespace engine {

// The six chess glyphs, in the font's order (the outlined ones start at U+2654, the filled
// ones at U+265A).
enum class ChessGlyph { King, Queen, Rook, Bishop, Knight, Pawn };

struct ChessPieceColors {
  Color fill;
  Color lines;
};

// Light body with dark line work, and the reverse: each stays readable on light and dark cells.
ChessPieceColors DefaultChessPieceColors(bool black);

// A square picture sizePx wide of one piece, centred, its ink filling about four fifths of the
// height so that an outline and a shadow derived from it fit round it. The body is the filled
// glyph with its holes closed, in the fill colour; the outlined glyph is drawn over it in the
// line colour. Empty when the font lacks the glyphs or sizePx is below 1.
Image RenderChessPiece(FontLibrary& fonts, ChessGlyph type, const ChessPieceColors& colors,
                       int sizePx);
Image RenderChessPiece(FontLibrary& fonts, ChessGlyph type, bool black, int sizePx);

}  // namespace engine
