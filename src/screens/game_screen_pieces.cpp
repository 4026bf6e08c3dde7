/*
 * Makes the pictures and object trees that the game screen draws over its board: piece parts, two
 * highlight layers and the first-move arrow. Sizes are worked out in tiles or picture pixels and
 * turned into world units through the tile size, so the caller must pass the same one to every
 * function. The objects it builds are linked by shared variables, events and runtime sets looked
 * up by key. Layers and arrow are built inactive and get their fields first. The arrow's pictures
 * wait until its template first builds.
 */
#include "screens/game_screen_pieces.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "board/add_board_highlights_to_runtime_set.h"
#include "board/board_highlights.h"
#include "board/board_highlights_runtime_set.h"
#include "board/chess_piece.h"
#include "board/first_move_arrow.h"
#include "board/highlight_tile.h"
#include "board/movement_record.h"
#include "board/target_indicator.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/gfx/image.h"
#include "engine/gfx/shapes.h"
#include "engine/render2d/box_collider.h"
#include "engine/render2d/sprite.h"
#include "engine/render2d/sprite_renderer.h"
#include "engine/render2d/texture.h"
#include "foundation/shared_keys.h"

namespace lastpiece {
namespace {

constexpr const char* kPieceNamesTable = "Pieces";
// Side of the plain highlight picture in pixels. The insets and corner radius are fractions of it,
// so changing it alters sharpness and not the size on the board.
constexpr int kPicturePx = 128;

// The returned text is a key into the "Pieces" string table and not the text shown, so it has to
// match the table's entries. The switch has no default case, which lets a compiler that checks
// enum switches point out a newly added type; a value outside the listed ones falls through to
// "Piece".
const char* PieceNameKey(ChessPieceType type) {
  switch (type) {
    case ChessPieceType::Pawn:
      return "Pawn";
    case ChessPieceType::Knight:
      return "Knight";
    case ChessPieceType::Bishop:
      return "Bishop";
    case ChessPieceType::Rook:
      return "Rook";
    case ChessPieceType::Queen:
      return "Queen";
    case ChessPieceType::King:
      return "King";
  }
  return "Piece";
}

engine::SpriteRenderer* AddRenderer(engine::GameObject* go, int sortingOrder) {
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->sortingOrder = sortingOrder;
  return renderer;
}

// A white rounded square a little smaller than a cell; each tile tints it with its colour.
engine::SpritePtr HighlightSprite(float tileSize) {
  engine::Image image(kPicturePx, kPicturePx);
  // With 128 pixels the inset is 8, leaving a 112 by 112 panel with a corner radius of 16, so
  // neighbouring tiles show a gap of 16 pixels, an eighth of a cell.
  const int inset = kPicturePx / 16;
  engine::DrawPanel(image, {inset, inset, kPicturePx - 2 * inset, kPicturePx - 2 * inset},
                    {.cornerRadius = kPicturePx / 8.0f, .fill = engine::Color::White()});
  // Pixels per world unit: 128 / tileSize makes the whole picture, margin included, exactly one
  // tile wide. At a tile size of 2 that is 64 pixels per unit.
  return engine::MakeSprite(engine::Texture::FromImage("Highlight tile", std::move(image)),
                            kPicturePx / tileSize);
}

// The hint look, shared by the first-move arrow and the hint's two cells: amber with a dark rim,
// so that it reads on light and dark squares and apart from the capture targets' filled tiles.
const engine::Color kHintInk = engine::Color::FromRgb8(0xFF, 0xC8, 0x3D);
const engine::Color kHintRim = engine::Color::FromRgb8(0x14, 0x18, 0x20, 0xE6);
// The hint pictures share this one scale, so a rim of a given pixel width looks equally thick on
// the arrow's shaft and head.
constexpr int kHintPxPerTile = 256;
constexpr float kHintRimTiles = 0.035f;
constexpr float kShaftTiles = 0.17f;
constexpr float kHeadLengthTiles = 0.34f;
constexpr float kHeadWidthTiles = 0.52f;
constexpr float kArrowTipGapTiles = 0.3f;

// Rounds to the nearest whole pixel: the rim's 0.035 tiles are 8.96 pixels and become 9, the
// shaft's 0.17 tiles are 43.52 and become 44.
int HintPx(float tiles) {
  return static_cast<int>(std::lround(tiles * kHintPxPerTile));
}

// A bar one tile long, rimmed above and below; stretched along x to the move's length. Its ends
// lie under the moving piece and the head.
engine::SpritePtr ArrowShaftSprite(float tileSize) {
  // The image starts filled with the rim colour and the ink covers all but the top and bottom 9
  // rows, leaving 26 of 44. The short ends get no rim, since stretching along x would distort it.
  const int rim = HintPx(kHintRimTiles);
  engine::Image image(kHintPxPerTile, HintPx(kShaftTiles), engine::Rgba8::From(kHintRim));
  engine::DrawPanel(image, {0, rim, image.Width(), image.Height() - 2 * rim}, {.fill = kHintInk});
  // The pivot is the middle of the left edge, so scaling x lengthens the bar away from its origin
  // instead of in both directions. At scale 1 it is one tile long.
  return engine::MakeSprite(engine::Texture::FromImage("First move arrow shaft", std::move(image)),
                            kHintPxPerTile / tileSize, {0, 0.5f});
}

// The head, its base at the picture's left edge, open there so it joins the shaft seamlessly.
engine::SpritePtr ArrowHeadSprite(float tileSize) {
  const int width = HintPx(kHeadLengthTiles);
  const int height = HintPx(kHeadWidthTiles);
  const float rim = static_cast<float>(HintPx(kHintRimTiles));
  const float mid = height / 2.0f;
  engine::Image image(width, height);
  // The head is as long as the whole arrow here, so only the triangle is drawn, filling the 87 by
  // 133 picture in the rim colour.
  engine::FillArrow(image,
                    {.tail = {0, mid},
                     .length = static_cast<float>(width),
                     .headLength = static_cast<float>(width),
                     .headWidth = static_cast<float>(height)},
                    kHintRim);
  // The ink triangle starts at the same left edge, which keeps the base open, and is smaller
  // everywhere else. With a rim of 9 it is 67.2 long and 106 wide: 19.8 pixels stay dark before
  // the tip and 13.5 at each base corner. The larger cut at the tip makes up for the narrow angle
  // there.
  engine::FillArrow(image,
                    {.tail = {0, mid},
                     .length = width - 2.2f * rim,
                     .headLength = width - 2.2f * rim,
                     .headWidth = height - 3.0f * rim},
                    kHintInk);
  return engine::MakeSprite(engine::Texture::FromImage("First move arrow head", std::move(image)),
                            kHintPxPerTile / tileSize, {0, 0.5f});
}

// The hint's cells: a thick rimmed frame instead of a filled tile.
engine::SpritePtr HintCellSprite(float tileSize) {
  // In whole pixels these come to an inset of 16, a rim of 9 and a band of 28, since the integer
  // divisions drop the fraction.
  const int inset = kHintPxPerTile / 16;
  const int rim = kHintPxPerTile / 28;
  const int band = kHintPxPerTile / 9;
  const engine::PixelRect area{inset, inset, kHintPxPerTile - 2 * inset,
                               kHintPxPerTile - 2 * inset};
  engine::Image image(kHintPxPerTile, kHintPxPerTile);
  // The frame is two borders laid over each other. This dark one is 46 wide, the band plus a rim
  // on both sides, around a transparent middle that leaves the square visible.
  engine::DrawPanel(image, area,
                    {.cornerRadius = kHintPxPerTile / 8.0f,
                     .fill = engine::Color(0, 0, 0, 0),
                     .borderWidth = static_cast<float>(band + 2 * rim),
                     .border = kHintRim});
  // Moved in by one rim, the amber border of 28 leaves 9 dark pixels outside it and 9 inside. Its
  // corner radius shrinks by the same 9, from 32 to 23, so both outlines curve around the same
  // centre.
  const engine::PixelRect inner{area.x + rim, area.y + rim, area.width - 2 * rim,
                                area.height - 2 * rim};
  engine::DrawPanel(image, inner,
                    {.cornerRadius = kHintPxPerTile / 8.0f - rim,
                     .fill = engine::Color(0, 0, 0, 0),
                     .borderWidth = static_cast<float>(band),
                     .border = kHintInk});
  return engine::MakeSprite(engine::Texture::FromImage("Hint cell", std::move(image)),
                            kHintPxPerTile / tileSize);
}

// Builds one layer with a tile for each cell. The set key decides which shared set the layer
// joins, and the tiles are filled in before the layer is switched on. A null hintSprite is passed
// for a layer that shows no hint.
engine::GameObject* BuildLayer(const std::string& name, SharedKey<BoardHighlightsRuntimeSet> setKey,
                               bool showAllMoves, int sortingOrder, ChessBoardThemeSO* theme,
                               float tileSize, const engine::SpritePtr& sprite,
                               const engine::SpritePtr& hintSprite) {
  auto* layer = engine::GameObject::Create(name, nullptr, false);
  auto* highlights = layer->AddComponent<BoardHighlights>();
  layer->AddComponent<AddBoardHighlightsToRuntimeSet>()->_boardHighlightsRuntimeSet =
      &Shared(setKey);
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      // Each tile is inactive in its own right, so activating the layer below does not make it
      // visible.
      auto* tile = engine::GameObject::Create("Tile " + std::to_string(x) + "," + std::to_string(y),
                                              layer, false);
      tile->transform().SetLocalPosition(CellCentre(x, y, tileSize));
      AddRenderer(tile, sortingOrder)->sprite = sprite;
      auto* highlight = tile->AddComponent<HighlightTile>();
      highlight->_showAllMoves = showAllMoves;
      highlight->_currentChessBoardTheme = theme;
      highlight->_hintSprite = hintSprite;
      // Code that indexes this list relies on the loop order, y outside and x inside: cell (2, 1)
      // is entry 6.
      highlights->_highLightTiles.emplace_back(tile);  // row by row: entry x + 4 * y
    }
  }
  layer->SetActive(true);
  return layer;
}

}  // namespace

// Writes the same shared variables whose addresses DecoratePiece hands to the pieces, so one call
// serves them all. A tile size of 2 gives a drop distance of 1 world unit.
void ApplyPieceTuning(float tileSize) {
  Shared(keys::minDropDistance).SetValue(kDropDistanceInTiles * tileSize);
  Shared(keys::orderInLayerWhenSelected).SetValue(kOrderInLayerWhenSelected);
}

void DecoratePiece(engine::GameObject* pieceObject, ChessPiece* piece, ChessPieceType type,
                   ChessBoardThemeSO* currentTheme) {
  // With either pointer null nothing is added, so a piece is never left half decorated.
  if (pieceObject == nullptr || piece == nullptr) return;
  // The renderers get a draw order here and no sprite. From back to front they are shadow 4,
  // outline 5 and piece 6. The outline object starts inactive while the shadow is on. A second
  // call would add another set of all of these.
  AddRenderer(pieceObject, kPieceOrder);
  pieceObject->AddComponent<engine::BoxCollider2D>();
  AddRenderer(engine::GameObject::Create("Shadow", pieceObject), kPieceShadowOrder);
  AddRenderer(engine::GameObject::Create("Outline", pieceObject, false), kPieceOutlineOrder);

  piece->_localizedString = engine::LocalizedString(kPieceNamesTable, PieceNameKey(type));
  piece->_minDropDistance = &Shared(keys::minDropDistance);
  piece->_orderInLayerWhenSelected = &Shared(keys::orderInLayerWhenSelected);
  piece->_currentChessBoardTheme = currentTheme;
  piece->_isBlack = &Shared(keys::isBlack);
  piece->_isTimerRunning = &Shared(keys::isTimerRunning);
  piece->_boardHighlightsRuntimeSet = &Shared(keys::boardHighlightsRuntimeSet);
  piece->_movementHighlightsRuntimeSet = &Shared(keys::movementHighlightsRuntimeSet);
  piece->_displayPieceNameEvent = &Shared(keys::displayPieceNameEvent);
  piece->_updateUIEvent = &Shared(keys::updateUIEvent);
  piece->_movementRecordGameEvent = &Shared(keys::movementRecordGameEvent);
  piece->_levelCompletedEvent = &Shared(keys::levelCompletedEvent);
}

PieceDecorator MakePieceDecorator(ChessBoardThemeSO* currentTheme) {
  // The callback keeps only the theme's address, so the theme must outlive every use of the
  // decorator.
  return [currentTheme](engine::GameObject* pieceObject, ChessPiece* piece, ChessPieceType type) {
    DecoratePiece(pieceObject, piece, type, currentTheme);
  };
}

HighlightLayers BuildHighlightLayers(ChessBoardThemeSO* currentTheme, float tileSize) {
  // One sprite serves the tiles of both layers; the tint comes from each tile.
  const engine::SpritePtr sprite = HighlightSprite(tileSize);
  HighlightLayers layers;
  layers.movementPattern =
      BuildLayer("MovementHighlights", keys::movementHighlightsRuntimeSet, true,
                 kMovementHighlightsOrder, currentTheme, tileSize, sprite, nullptr);
  // The first-move hint lights its two cells on the capture layer.
  layers.captureTargets =
      BuildLayer("BoardHighlights", keys::boardHighlightsRuntimeSet, false, kCaptureHighlightsOrder,
                 currentTheme, tileSize, sprite, HintCellSprite(tileSize));
  return layers;
}

std::unique_ptr<engine::Template> MakeTargetIndicatorTemplate(float tileSize) {
  // The arrow's pictures are made when the Game screen first makes the indicator, not while the
  // content loads before the first frame; every indicator then shares them.
  struct ArrowSprites {
    engine::SpritePtr shaft, head;
  };
  // The template's build function runs once for each indicator, so the cache lives outside it
  // behind a shared pointer that its copies share. The empty optional marks that nothing has been
  // drawn yet.
  auto sprites = std::make_shared<std::optional<ArrowSprites>>();
  return std::make_unique<engine::Template>("TargetIndicator", [sprites, tileSize] {
    if (!*sprites) *sprites = ArrowSprites{ArrowShaftSprite(tileSize), ArrowHeadSprite(tileSize)};
    const engine::SpritePtr& shaftSprite = (*sprites)->shaft;
    const engine::SpritePtr& headSprite = (*sprites)->head;
    // Root and arrow are both inactive, so activating the root alone does not show the arrow.
    // Shaft and head are active within it and appear together once the arrow is switched on.
    auto* root = engine::GameObject::Create("TargetIndicator", nullptr, false);
    auto* indicator = root->AddComponent<TargetIndicator>();
    auto* arrow = engine::GameObject::Create("Arrow", root, false);
    auto* shape = arrow->AddComponent<FirstMoveArrow>();
    // Made in this order, the head draws over the shaft's end.
    auto* shaft = engine::GameObject::Create("Shaft", arrow);
    AddRenderer(shaft, kTargetArrowOrder)->sprite = shaftSprite;
    auto* head = engine::GameObject::Create("Head", arrow);
    AddRenderer(head, kTargetArrowOrder)->sprite = headSprite;
    shape->_shaft = shaft;
    shape->_head = head;
    // The head's length comes from the constant that sized its picture, so the shape's measure and
    // the drawing agree. At a tile size of 2 the head is 0.68 long and the tip gap 0.6.
    shape->_headLength = kHeadLengthTiles * tileSize;
    shape->_tipGap = kArrowTipGapTiles * tileSize;
    indicator->_arrowGO = arrow;
    indicator->_hideDistance = kArrowHideDistanceInTiles * tileSize;
    indicator->_boardHighlightsRuntimeSet = &Shared(keys::boardHighlightsRuntimeSet);
    return root;
  });
}

}  // namespace lastpiece
