/*
 * Covers the themes from their JSON to finished pictures. Parsing turns hex colours into theme
 * definitions and refuses lists that break a rule, such as having anything but one default.
 * BuildThemes then draws the board, icon and pieces of each definition and registers the themes,
 * their library and a current theme that starts as a copy of the default. The last tests look at
 * the pixels of the rendered images. Font loading is shared by the suite, while each test has a
 * registry of its own.
 */
#include "puzzle/theme_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "engine/assets/asset_registry.h"
#include "engine/render2d/sprite.h"
#include "puzzle/content_error.h"

namespace lastpiece {
namespace {

std::filesystem::path ShippedThemes() {
  return std::filesystem::path(LP_CONTENT_DIR) / "themes.json";
}

// Checks the real theme file for what the game depends on: guids that tell the themes apart,
// squares of different colours and a highlight that is not fully transparent.
TEST(ThemeContentParseTest, ShippedThemesAreDistinctWithOneDefault) {
  const auto themes = ReadThemes(ShippedThemes());
  EXPECT_GE(themes.size(), 4u);
  int defaults = 0;
  std::set<std::string> guids;
  for (const auto& theme : themes) {
    defaults += theme.isDefault ? 1 : 0;
    EXPECT_EQ(theme.guid.size(), 36u) << theme.nameKey;
    guids.insert(theme.guid);
    EXPECT_NE(theme.lightSquare, theme.darkSquare) << theme.nameKey;
    EXPECT_GT(theme.possibleMovementsHighlight.a, 0) << theme.nameKey;
  }
  EXPECT_EQ(defaults, 1);
  // The set drops repeats, so equal sizes mean that no guid occurs twice.
  EXPECT_EQ(guids.size(), themes.size());
}

// Six digits give an opaque colour and eight add alpha, in either case of letters: "#FF0080" is
// (255, 0, 128), and the "40" at the end of "#00ff0040" is an alpha of 64.
TEST(ThemeContentParseTest, ReadsHexColoursWithAndWithoutAlpha) {
  const auto themes = ParseThemes(R"({"themes": [{"guid": "g", "nameKey": "K", "default": true,
      "lightSquare": "#FF0080", "darkSquare": "#00ff0040", "frame": "#000000",
      "possibleMovementsHighlight": "#010203", "allMovementsHighlight": "#FFFFFF",
      "outlineWhite": "#123456", "outlineBlack": "#654321",
      "blackPieces": {"fill": "#101010", "lines": "#F0F0F0"}}]})",
                                  "t");
  ASSERT_EQ(themes.size(), 1u);
  EXPECT_EQ(themes[0].lightSquare, engine::Color::FromRgb8(255, 0, 128));
  EXPECT_EQ(themes[0].darkSquare, engine::Color::FromRgb8(0, 255, 0, 64));
  EXPECT_EQ(themes[0].blackPieces.fill, engine::Color::FromRgb8(16, 16, 16));
  // The input leaves out "whitePieces", so the built-in colours are used.
  EXPECT_EQ(themes[0].whitePieces.fill, DefaultChessPieceColors(false).fill);
}

struct BadThemes {
  const char* name;
  std::string json;
  const char* reason;
};

// One complete theme that is valid with the default arguments. `extra` goes in after the last
// field, so it must begin with a comma.
std::string OneTheme(const std::string& extra, const char* light = "#FFFFFF",
                     const char* guid = "g1", const char* key = "A", bool isDefault = true) {
  return std::string(R"({"guid": ")") + guid + R"(", "nameKey": ")" + key + R"(", "default": )" +
         (isDefault ? "true" : "false") + R"(, "lightSquare": ")" + light +
         R"(", "darkSquare": "#000000", "frame": "#000000", "possibleMovementsHighlight":
         "#000000", "allMovementsHighlight": "#000000", "outlineWhite": "#000000",
         "outlineBlack": "#000000")" +
         extra + "}";
}

std::string List(const std::string& themes) {
  return R"({"themes": [)" + themes + "]}";
}

// `count` themes, each with its own guid and key, the first the default.
std::string ManyThemes(std::size_t count) {
  std::string themes;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    // The first theme takes no comma and is the only default. The temporary strings live until the
    // end of this statement, so their c_str() pointers hold during the call.
    themes +=
        (i ? "," : "") + OneTheme("", "#FFFFFF", ("g" + n).c_str(), ("K" + n).c_str(), i == 0);
  }
  return List(themes);
}

// The limit itself is allowed; the TooMany case goes one past it.
TEST(ThemeContentParseTest, AsManyThemesAsAllowedAreRead) {
  EXPECT_EQ(ParseThemes(ManyThemes(kMaxThemes), "t").size(), kMaxThemes);
}

class BadThemesTest : public ::testing::TestWithParam<BadThemes> {};

TEST_P(BadThemesTest, IsRefusedNamingTheSourceAndReason) {
  try {
    ParseThemes(GetParam().json, "themes-under-test.json");
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("themes-under-test.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  }
}

// Where a case needs two themes, the second differs from the first in all but the tested point.
// RepeatedGuid changes the key and passes false for the default, so the count of defaults stays at
// one and cannot be the reason for refusal. TwoDefaults leaves that argument out, which makes both
// themes the default. BadPieceColours gives a fill without lines, since piece colours must come as
// a pair.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadThemesTest,
    ::testing::Values(
        BadThemes{"Malformed", "{\"themes\": [", "malformed JSON"},
        BadThemes{"Empty", List(""), "not a list of themes"},
        BadThemes{"ShortColour", List(OneTheme("", "#FFF")), "is not a colour"},
        BadThemes{"NotHex", List(OneTheme("", "#GG0000")), "is not a colour"},
        BadThemes{"NoHash", List(OneTheme("", "FFFFFFFF")), "is not a colour"},
        BadThemes{"MissingColour",
                  R"({"themes": [{"guid": "g", "nameKey": "K", "default": true}]})", "lightSquare"},
        BadThemes{"NoDefault", List(OneTheme("", "#FFFFFF", "g1", "A", false)), "default"},
        BadThemes{"TwoDefaults", List(OneTheme("") + "," + OneTheme("", "#FFFFFF", "g2", "B")),
                  "default"},
        BadThemes{"RepeatedGuid",
                  List(OneTheme("") + "," + OneTheme("", "#FFFFFF", "g1", "B", false)),
                  "repeats the guid"},
        BadThemes{"RepeatedKey",
                  List(OneTheme("") + "," + OneTheme("", "#FFFFFF", "g2", "A", false)),
                  "repeats the name key"},
        BadThemes{"BadPieceColours", List(OneTheme(R"(, "whitePieces": {"fill": "#FFFFFF"})")),
                  "lines"},
        BadThemes{"TooMany", ManyThemes(kMaxThemes + 1), "themes, more than the 64 allowed"}),
    [](const auto& info) { return std::string(info.param.name); });

class BuildThemesTest : public ::testing::Test {
 protected:
  // The fonts are opened once for the suite and shared by its tests; TearDownTestSuite lets them
  // go.
  static void SetUpTestSuite() {
    fonts = std::make_shared<engine::FontLibrary>(*engine::FontLibrary::Open(PieceFontPath()));
  }
  static void TearDownTestSuite() { fonts.reset(); }

  static inline std::shared_ptr<engine::FontLibrary> fonts;
  // A registry of the fixture's own, so each test starts with no themes registered.
  engine::AssetRegistry registry;
};

TEST_F(BuildThemesTest, RegistersEveryThemeTheLibraryAndTheCurrentTheme) {
  const auto definitions = ReadThemes(ShippedThemes());
  ThemePictureOptions options;
  // The checks below follow from these sizes: a cell of 32 pixels spans a tile of 2 units, and a
  // piece picture of 40 pixels spans the same tile.
  options.tileSize = 2;
  options.cellSizePx = 32;
  options.pieceSizePx = 40;
  options.iconCellSizePx = 8;
  const ThemeContent content = BuildThemes(registry, definitions, fonts, options);
  ASSERT_NE(content.library, nullptr);
  ASSERT_EQ(content.library->chessBoardThemeSOs.size(), definitions.size());
  ASSERT_NE(content.defaultTheme, nullptr);
  ASSERT_NE(content.currentTheme, nullptr);
  EXPECT_EQ(content.currentTheme->guid, content.defaultTheme->guid);
  // The same image object, so the current theme shares the default's pictures.
  EXPECT_EQ(content.currentTheme->boardImage, content.defaultTheme->boardImage);
  EXPECT_EQ(registry.Get<ChessBoardThemeSO>("CurrentChessBoardTheme"), content.currentTheme);

  for (std::size_t i = 0; i < definitions.size(); ++i) {
    ChessBoardThemeSO* theme = content.library->chessBoardThemeSOs[i];
    EXPECT_EQ(theme->name(), "Theme " + definitions[i].nameKey);
    EXPECT_EQ(content.library->GetChessBoardThemeFromGuid(definitions[i].guid), theme);
    EXPECT_EQ(theme->localizedString.table(), "Themes");
    EXPECT_EQ(theme->localizedString.entry(), definitions[i].nameKey);
    EXPECT_EQ(theme->outlineColorBlack, definitions[i].outlineBlack);
    EXPECT_EQ(theme->possibleMovementsHightlightColor, definitions[i].possibleMovementsHighlight);

    // Four cells span four tiles, and the pivot is the top-left cell's centre.
    ASSERT_TRUE(theme->boardImage);
    const engine::Sprite& board = *theme->boardImage;
    // What is left of the width after four cells of 32 pixels, split between the two sides.
    const float frame = (board.rect.width - 4 * 32) / 2;
    // 32 pixels for 2 units give 16 pixels per unit.
    EXPECT_FLOAT_EQ(board.pixelsPerUnit, 16);
    // The pivot is a fraction of the width; in pixels it lies one frame and half a cell, 16
    // pixels, from the left edge.
    EXPECT_FLOAT_EQ(board.pivot.x * board.rect.width, frame + 16);
    // The pivot's y counts from the bottom, so 1 - y measures from the top, where the first row
    // is.
    EXPECT_FLOAT_EQ((1 - board.pivot.y) * board.rect.height, frame + 16);
    ASSERT_TRUE(theme->icon);

    for (const ChessSetUI* set : {&theme->whiteSet, &theme->blackSet}) {
      for (ChessPieceType type :
           {ChessPieceType::Pawn, ChessPieceType::Knight, ChessPieceType::Bishop,
            ChessPieceType::Rook, ChessPieceType::Queen, ChessPieceType::King}) {
        const ChessPieceSOPtr& piece = set->For(type);
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->type, type);
        for (const engine::SpritePtr& picture : {piece->sprite, piece->outline, piece->shadow}) {
          ASSERT_TRUE(picture);
          EXPECT_EQ(picture->texture->width(), 40);
          // The picture is as wide as a tile, although it has more pixels than a board cell: 40
          // pixels at 20 per unit make 2 units.
          EXPECT_FLOAT_EQ(picture->worldSize().x, 2);
        }
        // A blank picture would pass the size checks, so this makes sure that something was drawn.
        EXPECT_FALSE(piece->sprite->texture->image().InkBounds().IsEmpty());
      }
    }
    EXPECT_NE(theme->whiteSet.rook, theme->blackSet.rook);
  }
}

// The theme list shows the theme's board with pieces on it: a cell with a piece differs from the
// bare board there, and the empty cells do not.
TEST_F(BuildThemesTest, TheIconIsTheBoardWithSomeOfThePieces) {
  const ThemeDefinition theme = ReadThemes(ShippedThemes()).front();
  constexpr int kCell = 40;
  // Board and icon use the same cell size, so they can be compared pixel by pixel.
  const engine::Image board = RenderBoardImage(theme, kCell);
  const engine::Image icon = RenderThemeIcon(theme, *fonts, kCell);
  ASSERT_EQ(icon.Width(), board.Width());
  ASSERT_EQ(icon.Height(), board.Height());
  const int frame = (board.Width() - 4 * kCell) / 2;
  int withPieces = 0;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // The centre of the cell: past the frame, the cells before it and half a cell.
      const int x = frame + column * kCell + kCell / 2;
      const int y = frame + row * kCell + kCell / 2;
      int changed = 0;
      // Looks at the middle of the cell only, 10 pixels each way or 21 by 21 in all, which keeps
      // clear of the cell's edges.
      for (int dy = -kCell / 4; dy <= kCell / 4; ++dy) {
        for (int dx = -kCell / 4; dx <= kCell / 4; ++dx) {
          if (!(icon.At(x + dx, y + dy) == board.At(x + dx, y + dy))) ++changed;
        }
      }
      // A single changed pixel is enough to count the cell as occupied.
      if (changed > 0) ++withPieces;
    }
  }
  EXPECT_EQ(withPieces, 4);
}

TEST_F(BuildThemesTest, OutlineRingsThePieceAndShadowFollowsItsShape) {
  const PiecePictures pictures =
      RenderPiecePictures(*fonts, ChessPieceType::Rook, DefaultChessPieceColors(false), 64);
  // Piece and ring are measured with the same argument, so their bounds can be compared.
  const engine::PixelRect piece = pictures.sprite.InkBounds(128);
  const engine::PixelRect ring = pictures.outline.InkBounds(128);
  // The ring starts further left than the piece and ends further right, so it shows on both sides.
  EXPECT_LT(ring.x, piece.x);
  EXPECT_GT(ring.x + ring.width, piece.x + piece.width);
  const int cx = piece.x + piece.width / 2, cy = piece.y + piece.height / 2;
  EXPECT_EQ(pictures.outline.At(cx, cy).a, 0);  // empty over the piece itself
  // The shadow is filled where the outline is empty, so it follows the body of the piece and not
  // just its edge.
  EXPECT_GT(pictures.shadow.At(cx, cy).a, 0);
  EXPECT_EQ(pictures.shadow.At(cx, cy).r, 0);
}

}  // namespace
}  // namespace lastpiece
