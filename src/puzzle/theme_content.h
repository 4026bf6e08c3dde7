#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/chess_piece_picture.h"
#include "engine/assets/asset_registry.h"
#include "engine/core/math.h"
#include "engine/gfx/font_library.h"
#include "engine/gfx/image.h"
#include "puzzle/chess_board_theme_library_so.h"
#include "puzzle/chess_board_theme_so.h"

namespace lastpiece {

// One board theme as written in content/themes.json. Colours are "#RRGGBB" or "#RRGGBBAA".
struct ThemeDefinition {
  std::string guid;
  std::string nameKey;  // entry of the "Themes" string table
  bool isDefault = false;
  engine::Color lightSquare;
  engine::Color darkSquare;
  engine::Color frame;
  engine::Color possibleMovementsHighlight;
  engine::Color allMovementsHighlight;
  engine::Color outlineWhite;
  engine::Color outlineBlack;
  ChessPieceColors whitePieces = DefaultChessPieceColors(false);
  ChessPieceColors blackPieces = DefaultChessPieceColors(true);
};

// The most themes a file may hold: each is drawn into pictures at start.
inline constexpr std::size_t kMaxThemes = 64;

// Throw ContentError naming the file (or source) and the fault; exactly one theme must be the
// default, guids and name keys must be unique, and there are at most kMaxThemes.
std::vector<ThemeDefinition> ParseThemes(std::string_view json, const std::string& source);
std::vector<ThemeDefinition> ReadThemes(const std::filesystem::path& file);

// Picture sizes; a cell and a piece picture both span one tile in the world.
struct ThemePictureOptions {
  float tileSize = 1;
  int cellSizePx = 128;
  int pieceSizePx = 128;
  int iconCellSizePx = 24;
};

// The board picture: 4x4 cells in a rounded frame.
engine::Image RenderBoardImage(const ThemeDefinition& theme, int cellSizePx);
// The theme's picture in the theme list: its board with a few of its white and black pieces.
engine::Image RenderThemeIcon(const ThemeDefinition& theme, engine::FontLibrary& pieceFont,
                              int cellSizePx);

// The three pictures of one piece: the piece, a white ring round it (tinted by the renderer)
// and its soft shadow, all the same size so they are drawn at one place.
struct PiecePictures {
  engine::Image sprite;
  engine::Image outline;
  engine::Image shadow;
};
PiecePictures RenderPiecePictures(engine::FontLibrary& pieceFont, ChessPieceType type,
                                  const ChessPieceColors& colors, int sizePx);

struct ThemeContent {
  ChessBoardThemeLibrarySO* library = nullptr;
  ChessBoardThemeSO* defaultTheme = nullptr;
  // The shared theme the board and pieces draw from; starts as a copy of the default.
  ChessBoardThemeSO* currentTheme = nullptr;
};

// Builds and registers every theme ("Theme <nameKey>"), the library ("ChessBoardThemeLibrary")
// and the current theme ("CurrentChessBoardTheme"). The board sprite's pivot is the centre of
// the top-left cell, so a board object at the world origin lines up with the layouts. Pictures
// are made when first drawn, at the size shown; the piece pictures keep the font for that.
ThemeContent BuildThemes(engine::AssetRegistry& registry,
                         const std::vector<ThemeDefinition>& definitions,
                         std::shared_ptr<engine::FontLibrary> pieceFont,
                         const ThemePictureOptions& options);

}  // namespace lastpiece
