/*
 * Reads and checks board themes from JSON, then turns them into registered assets: one per theme,
 * a library listing them in file order, and a separate current theme that starts as the default.
 * BuildThemes draws no pictures itself. Each sprite gets a function that renders it at the scale
 * asked for, and that function owns or shares the data it needs because it runs later. Pieces with
 * equal type and colours are shared between themes through PieceSetMaker.
 */
#include "puzzle/theme_content.h"

#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "engine/gfx/checkerboard.h"
#include "engine/gfx/silhouette.h"
#include "engine/render2d/picture_source.h"
#include "engine/render2d/sprite.h"
#include "engine/render2d/texture.h"
#include "puzzle/content_error.h"
#include "puzzle/content_json.h"

namespace lastpiece {
namespace {

ChessPieceColors ParsePieceColors(const nlohmann::json& theme, const char* key,
                                  const std::string& where, const std::string& source,
                                  ChessPieceColors fallback) {
  // Leaving the key out is allowed, but once it is present both colours are required; a
  // half-filled entry does not fall back.
  if (!theme.contains(key)) return fallback;
  const std::string inner = where + "." + key;
  return {RequireColor(theme.at(key), "fill", inner, source),
          RequireColor(theme.at(key), "lines", inner, source)};
}

// Only "default", "whitePieces" and "blackPieces" may be left out; a missing field of any other
// kind throws.
ThemeDefinition ParseTheme(const nlohmann::json& json, const std::string& where,
                           const std::string& source) {
  ThemeDefinition theme;
  theme.guid = RequireString(json, "guid", where, source);
  if (theme.guid.empty()) ThrowContentError(source, where + ".guid is empty");
  theme.nameKey = RequireString(json, "nameKey", where, source);
  if (theme.nameKey.empty()) ThrowContentError(source, where + ".nameKey is empty");
  if (json.contains("default")) {
    if (!json.at("default").is_boolean()) {
      ThrowContentError(source, where + ".default is not true or false");
    }
    theme.isDefault = json.at("default").get<bool>();
  }
  theme.lightSquare = RequireColor(json, "lightSquare", where, source);
  theme.darkSquare = RequireColor(json, "darkSquare", where, source);
  theme.frame = RequireColor(json, "frame", where, source);
  theme.possibleMovementsHighlight =
      RequireColor(json, "possibleMovementsHighlight", where, source);
  theme.allMovementsHighlight = RequireColor(json, "allMovementsHighlight", where, source);
  theme.outlineWhite = RequireColor(json, "outlineWhite", where, source);
  theme.outlineBlack = RequireColor(json, "outlineBlack", where, source);
  // The theme's own starting colours are passed as the fallback, so a missing entry leaves them as
  // they were.
  theme.whitePieces = ParsePieceColors(json, "whitePieces", where, source, theme.whitePieces);
  theme.blackPieces = ParsePieceColors(json, "blackPieces", where, source, theme.blackPieces);
  return theme;
}

std::vector<ThemeDefinition> ThemesFromJson(const nlohmann::json& root, const std::string& source) {
  const auto& list = RequireMember(root, "themes", "file", source);
  if (!list.is_array() || list.empty()) ThrowContentError(source, "themes is not a list of themes");
  if (list.size() > kMaxThemes) {
    ThrowContentError(source, "holds " + std::to_string(list.size()) + " themes, more than the " +
                                  std::to_string(kMaxThemes) + " allowed");
  }
  std::vector<ThemeDefinition> themes;
  // The guid is what a theme is looked up by, and the name key forms its asset names and display
  // text, so neither may repeat.
  std::set<std::string> guids, keys;
  int defaults = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "themes[" + std::to_string(i) + "]";
    ThemeDefinition theme = ParseTheme(list[i], where, source);
    if (!guids.insert(theme.guid).second) {
      ThrowContentError(source, where + " repeats the guid " + theme.guid);
    }
    if (!keys.insert(theme.nameKey).second) {
      ThrowContentError(source, where + " repeats the name key " + theme.nameKey);
    }
    if (theme.isDefault) ++defaults;
    themes.push_back(std::move(theme));
  }
  // Counted over the whole list so that none and several are both refused. BuildThemes relies on
  // this to have one clear default.
  if (defaults != 1) ThrowContentError(source, "exactly one theme must be the default");
  return themes;
}

// A sprite whose pixels are made for the scale it is shown at, when first drawn.
engine::SpritePtr SpriteOf(std::string name, int designPx, float pixelsPerUnit,
                           std::function<engine::Image(float scale)> render,
                           engine::Vec2 pivot = {0.5f, 0.5f}) {
  // designPx is the nominal size; the render function is given the scale and works out the real
  // pixel size itself.
  return engine::MakeSprite(
      engine::Texture::FromSource(std::move(name), designPx, designPx,
                                  std::make_shared<engine::PictureFunction>(std::move(render))),
      pixelsPerUnit, pivot);
}

// Four cells plus a frame on both sides, each a sixth of a cell but at least one pixel: 60 gives
// 240 + 2 * 10 = 260. The frame rule must stay the same as in RenderBoardImage, or the board's
// pivot and scale in BuildThemes no longer fit the picture.
int BoardPx(int cellSizePx) {
  return 4 * cellSizePx + 2 * std::max(1, cellSizePx / 6);
}

// Rounds to the nearest pixel and never returns less than 1: 90 at scale 1.5 gives 135, and 10 at
// 0.01 gives 1.
int Scaled(int px, float scale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(px) * scale)));
}

// The three pictures of a piece come from one drawing, kept for the size last asked for.
class PiecePicturesAtSize {
 public:
  PiecePicturesAtSize(std::shared_ptr<engine::FontLibrary> pieceFont, ChessPieceType type,
                      ChessPieceColors colors, int designPx)
      : pieceFont_(std::move(pieceFont)), type_(type), colors_(colors), designPx_(designPx) {}

  // The member pointer selects which of the three pictures to return. The result is a copy, so the
  // kept set stays whole for the next call.
  engine::Image Get(engine::Image PiecePictures::*which, float scale) {
    const int px = Scaled(designPx_, scale);
    // Compares pixel sizes and not scales, so 100 px at 1.0 and at 1.004 share one drawing. Only
    // one size is kept; asking for two sizes in turn draws again each time.
    if (px != madePx_) {
      made_ = RenderPiecePictures(*pieceFont_, type_, colors_, px);
      madePx_ = px;
    }
    return made_.*which;
  }

 private:
  // Shared ownership keeps the font library alive for as long as a sprite may still ask for a
  // drawing.
  std::shared_ptr<engine::FontLibrary> pieceFont_;
  ChessPieceType type_;
  ChessPieceColors colors_;
  int designPx_;
  // Zero means nothing has been made yet. Scaled never returns 0, so the first Get is sure to
  // draw.
  int madePx_ = 0;
  PiecePictures made_;
};

// Themes mostly share piece colours, so each distinct picture is made once per build.
class PieceSetMaker {
 public:
  PieceSetMaker(std::shared_ptr<engine::FontLibrary> pieceFont, const ThemePictureOptions& options)
      : pieceFont_(std::move(pieceFont)), options_(options) {}

  ChessSetUI Make(const ChessPieceColors& colors, const std::string& setName) {
    ChessSetUI set;
    // Each entry pairs a type with the member it fills, so the order of this table does not
    // matter.
    const std::array<std::pair<ChessPieceType, ChessPieceSOPtr*>, 6> members = {{
        {ChessPieceType::Pawn, &set.pawn},
        {ChessPieceType::Knight, &set.knight},
        {ChessPieceType::Rook, &set.rook},
        {ChessPieceType::Bishop, &set.bishop},
        {ChessPieceType::Queen, &set.queen},
        {ChessPieceType::King, &set.king},
    }};
    for (const auto& [type, member] : members) *member = Piece(type, colors, setName);
    return set;
  }

 private:
  using Key = std::tuple<int, float, float, float, float, float, float, float, float>;

  ChessPieceSOPtr Piece(ChessPieceType type, const ChessPieceColors& colors,
                        const std::string& setName) {
    const auto& f = colors.fill;
    const auto& l = colors.lines;
    // Colours are compared exactly, component by component. The set name is not part of the key: a
    // black set with the same colours as an earlier white one gets the same pieces, with "white"
    // in their names.
    const Key key{static_cast<int>(type), f.r, f.g, f.b, f.a, l.r, l.g, l.b, l.a};
    // operator[] adds an empty pointer for a new key, and the reference lets the code below fill
    // that slot without a second lookup.
    auto& cached = cache_[key];
    if (!cached) {
      // Indexed by the enum's numeric value, so the names must follow the order of ChessPieceType.
      static constexpr std::array<const char*, 6> kNames = {"pawn", "knight", "bishop",
                                                            "rook", "queen",  "king"};
      const std::string name = setName + " " + kNames[static_cast<std::size_t>(type)];
      const int px = options_.pieceSizePx;
      // The three sprites below share this one object, so at a given size the piece is drawn once
      // and not three times.
      auto pictures = std::make_shared<PiecePicturesAtSize>(pieceFont_, type, colors, px);
      // Makes a render function for one picture. It holds the shared object by value and so does
      // not depend on this maker, which is gone once BuildThemes returns.
      const auto part = [pictures](engine::Image PiecePictures::*which) {
        return [pictures, which](float scale) { return pictures->Get(which, scale); };
      };
      // Makes the full picture one tile wide: 180 px with a tile size of 1.5 gives 120 px per
      // unit, and 180 / 120 is 1.5 units again.
      const float ppu = static_cast<float>(px) / options_.tileSize;
      cached = std::make_shared<ChessPieceSO>(name);
      cached->type = type;
      cached->sprite = SpriteOf(name, px, ppu, part(&PiecePictures::sprite));
      cached->outline = SpriteOf(name + " outline", px, ppu, part(&PiecePictures::outline));
      cached->shadow = SpriteOf(name + " shadow", px, ppu, part(&PiecePictures::shadow));
    }
    return cached;
  }

  std::shared_ptr<engine::FontLibrary> pieceFont_;
  // Held by reference, so the options must outlive the maker; both last for the BuildThemes call.
  const ThemePictureOptions& options_;
  std::map<Key, ChessPieceSOPtr> cache_;
};

}  // namespace

std::vector<ThemeDefinition> ParseThemes(std::string_view json, const std::string& source) {
  return ThemesFromJson(ParseContentJson(json, source), source);
}

std::vector<ThemeDefinition> ReadThemes(const std::filesystem::path& file) {
  return ThemesFromJson(ReadContentJson(file), file.string());
}

// Frame and corner radius follow from the cell size, so the board keeps its proportions at other
// scales: cells of 60 px get a 10 px frame and a radius of 12.
engine::Image RenderBoardImage(const ThemeDefinition& theme, int cellSizePx) {
  engine::CheckerboardStyle style;
  style.cells = 4;
  style.cellSize = cellSizePx;
  style.first = theme.lightSquare;
  style.second = theme.darkSquare;
  // Integer division gives 0 for cells under 6 px, hence the minimum of 1. BoardPx uses the same
  // rule.
  style.frameWidth = std::max(1, cellSizePx / 6);
  style.frame = theme.frame;
  style.cornerRadius = static_cast<float>(cellSizePx) / 5;
  return engine::MakeCheckerboard(style);
}

// All widths are fractions of sizePx, which keeps the look alike at every size.
PiecePictures RenderPiecePictures(engine::FontLibrary& pieceFont, ChessPieceType type,
                                  const ChessPieceColors& colors, int sizePx) {
  PiecePictures pictures;
  pictures.sprite = RenderChessPiece(pieceFont, type, colors, sizePx);
  const auto size = static_cast<float>(sizePx);
  // A broad ring with a dark rim: tinted in the theme's outline colour, it stands out on any
  // square and over any highlight.
  pictures.outline = engine::DeriveOutline(pictures.sprite, size * 0.085f,
                                           engine::Color(0.06f, 0.07f, 0.1f, 0.9f));
  // The narrower white ring goes over the wider dark one, leaving the difference as the rim: at
  // 200 px the rings are 17 and 12 px, so 5 px of dark remain.
  pictures.outline.Composite(
      engine::DeriveOutline(pictures.sprite, size * 0.06f, engine::Color::White()), 0, 0);
  // At 200 px the shadow is shifted by 5 and 8 px.
  pictures.shadow = engine::DeriveShadow(pictures.sprite, {size * 0.025f, size * 0.04f},
                                         size * 0.035f, engine::Color(0, 0, 0, 0.35f));
  return pictures;
}

ThemeContent BuildThemes(engine::AssetRegistry& registry,
                         const std::vector<ThemeDefinition>& definitions,
                         std::shared_ptr<engine::FontLibrary> pieceFont,
                         const ThemePictureOptions& options) {
  // One maker serves all the themes, otherwise pieces could not be shared from one theme to the
  // next.
  PieceSetMaker pieces(std::move(pieceFont), options);
  auto library = std::make_unique<ChessBoardThemeLibrarySO>("ChessBoardThemeLibrary");
  ThemeContent content;
  for (const ThemeDefinition& def : definitions) {
    auto theme = std::make_unique<ChessBoardThemeSO>("Theme " + def.nameKey);
    theme->localizedString = engine::LocalizedString("Themes", def.nameKey);
    theme->guid = def.guid;
    const int cellPx = options.cellSizePx;
    const int boardPx = BoardPx(cellPx);
    // Pixels per world unit chosen so that one cell covers one tile, whatever resolution the cells
    // have.
    const float boardPpu = static_cast<float>(cellPx) / options.tileSize;
    // Distance from the picture's edge to the centre of the first cell. Cells of 60 px make a 260
    // px board, so the frame is (260 - 240) / 2 = 10 and the centre lies at 10 + 30 = 40.
    const float cellCentre = static_cast<float>(boardPx - 4 * cellPx) / 2 + cellPx / 2.0f;
    const auto width = static_cast<float>(boardPx);
    // The pivot is the centre of the top-left cell, at (40 / 260, 1 - 40 / 260) for 60 px cells.
    // Puzzle layouts put cell [0, 0] on their origin, so board and pieces line up when placed at
    // the same point. The definition is captured by value because the picture may be drawn after
    // the caller's list is gone.
    theme->boardImage = SpriteOf(
        def.nameKey + " board", boardPx, boardPpu,
        [def, cellPx](float scale) { return RenderBoardImage(def, Scaled(cellPx, scale)); },
        {cellCentre / width, 1 - cellCentre / width});
    const int iconCellPx = options.iconCellSizePx;
    // An icon is not placed on tiles, so one cell simply counts as one unit and the default centre
    // pivot is kept.
    theme->icon = SpriteOf(def.nameKey + " icon", BoardPx(iconCellPx),
                           static_cast<float>(iconCellPx), [def, iconCellPx](float scale) {
                             return RenderBoardImage(def, Scaled(iconCellPx, scale));
                           });
    // The names carry no theme because these pieces may be shared by several.
    theme->whiteSet = pieces.Make(def.whitePieces, "white");
    theme->blackSet = pieces.Make(def.blackPieces, "black");
    theme->possibleMovementsHightlightColor = def.possibleMovementsHighlight;
    theme->allMovementsHighlightColor = def.allMovementsHighlight;
    theme->outlineColorWhite = def.outlineWhite;
    theme->outlineColorBlack = def.outlineBlack;
    // Register takes over the pointer, so from here on the theme is reached through the returned
    // reference.
    ChessBoardThemeSO& registered = registry.Register(std::move(theme));
    library->chessBoardThemeSOs.push_back(&registered);
    if (def.isDefault) content.defaultTheme = &registered;
  }
  content.library = &registry.Register(std::move(library));
  // The current theme is an asset of its own, so choosing another theme later overwrites this one
  // and leaves the library's entries as they are.
  auto current = std::make_unique<ChessBoardThemeSO>("CurrentChessBoardTheme");
  // Parsed lists have exactly one default, but a list put together in code may have none; the
  // current theme then stays as constructed.
  if (content.defaultTheme) {
    current->guid = content.defaultTheme->guid;
    current->SetChessBoardTheme(*content.defaultTheme);
  }
  content.currentTheme = &registry.Register(std::move(current));
  return content;
}

}  // namespace lastpiece
