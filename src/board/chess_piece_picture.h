#pragma once

#include <filesystem>

#include "board/chess_piece_type.h"
#include "engine/core/math.h"
#include "engine/gfx/font_library.h"
#include "engine/gfx/image.h"

namespace lastpiece {

struct ChessPieceColors {
  engine::Color fill;
  engine::Color lines;
};

// Light body with dark line work, and the reverse: each stays readable on light and dark cells.
ChessPieceColors DefaultChessPieceColors(bool black);

// The font the pieces are drawn from: its chess glyphs keep apart at a glance even at 40 px.
std::filesystem::path PieceFontPath();

// A square picture sizePx wide of one piece, centred, its ink filling about four fifths of the
// height so that an outline and a shadow derived from it fit round it. The body is the filled
// glyph with its holes closed, in the fill colour; the outlined glyph is drawn over it in the
// line colour. Empty when the font lacks the glyphs or sizePx is below 1.
engine::Image RenderChessPiece(engine::FontLibrary& fonts, ChessPieceType type,
                               const ChessPieceColors& colors, int sizePx);
engine::Image RenderChessPiece(engine::FontLibrary& fonts, ChessPieceType type, bool black,
                               int sizePx);

}  // namespace lastpiece
