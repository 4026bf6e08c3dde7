#include "screens/game_screen_pieces.h"

#include <string>
#include <utility>

#include "board/add_board_highlights_to_runtime_set.h"
#include "board/board_highlights.h"
#include "board/board_highlights_runtime_set.h"
#include "board/chess_piece.h"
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
constexpr int kPicturePx = 128;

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
  const int inset = kPicturePx / 16;
  engine::DrawPanel(image, {inset, inset, kPicturePx - 2 * inset, kPicturePx - 2 * inset},
                    {.cornerRadius = kPicturePx / 8.0f, .fill = engine::Color::White()});
  return engine::MakeSprite(engine::Texture::FromImage("Highlight tile", std::move(image)),
                            kPicturePx / tileSize);
}

// The arrow starts a little off its piece's centre and reaches about one cell along +x.
engine::SpritePtr ArrowSprite(float tileSize) {
  const int width = kPicturePx;
  const int height = kPicturePx / 2;
  engine::Image image(width, height);
  const float mid = height / 2.0f;
  // A dark rim keeps the light arrow readable on light and dark cells alike.
  engine::FillArrow(image,
                    {.tail = {1, mid},
                     .length = width - 2.0f,
                     .shaftWidth = height * 0.3f,
                     .headLength = width * 0.36f,
                     .headWidth = height * 0.94f},
                    engine::Color::FromRgb8(0x1E, 0x23, 0x2B, 0xB0));
  engine::FillArrow(image,
                    {.tail = {5, mid},
                     .length = width - 11.0f,
                     .shaftWidth = height * 0.18f,
                     .headLength = width * 0.3f,
                     .headWidth = height * 0.72f},
                    engine::Color::FromRgb8(0xFF, 0xF4, 0xD6));
  // One picture spans 0.65 tile and its tail sits 0.3 tile from the piece's centre.
  const float ppu = width / (0.65f * tileSize);
  return engine::MakeSprite(engine::Texture::FromImage("First move arrow", std::move(image)), ppu,
                            {-0.3f / 0.65f, 0.5f});
}

engine::GameObject* BuildLayer(const std::string& name, SharedKey<BoardHighlightsRuntimeSet> setKey,
                               bool showAllMoves, int sortingOrder, ChessBoardThemeSO* theme,
                               float tileSize, const engine::SpritePtr& sprite) {
  auto* layer = engine::GameObject::Create(name, nullptr, false);
  auto* highlights = layer->AddComponent<BoardHighlights>();
  layer->AddComponent<AddBoardHighlightsToRuntimeSet>()->_boardHighlightsRuntimeSet =
      &Shared(setKey);
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      auto* tile = engine::GameObject::Create("Tile " + std::to_string(x) + "," + std::to_string(y),
                                              layer, false);
      tile->transform().SetLocalPosition(CellCentre(x, y, tileSize));
      AddRenderer(tile, sortingOrder)->sprite = sprite;
      auto* highlight = tile->AddComponent<HighlightTile>();
      highlight->_showAllMoves = showAllMoves;
      highlight->_currentChessBoardTheme = theme;
      highlights->_highLightTiles.emplace_back(tile);  // row by row: entry x + 4 * y
    }
  }
  layer->SetActive(true);
  return layer;
}

}  // namespace

void ApplyPieceTuning(float tileSize) {
  Shared(keys::minDropDistance).SetValue(kDropDistanceInTiles * tileSize);
  Shared(keys::orderInLayerWhenSelected).SetValue(kOrderInLayerWhenSelected);
}

void DecoratePiece(engine::GameObject* pieceObject, ChessPiece* piece, ChessPieceType type,
                   ChessBoardThemeSO* currentTheme) {
  if (pieceObject == nullptr || piece == nullptr) return;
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
  return [currentTheme](engine::GameObject* pieceObject, ChessPiece* piece, ChessPieceType type) {
    DecoratePiece(pieceObject, piece, type, currentTheme);
  };
}

HighlightLayers BuildHighlightLayers(ChessBoardThemeSO* currentTheme, float tileSize) {
  const engine::SpritePtr sprite = HighlightSprite(tileSize);
  HighlightLayers layers;
  layers.movementPattern =
      BuildLayer("MovementHighlights", keys::movementHighlightsRuntimeSet, true,
                 kMovementHighlightsOrder, currentTheme, tileSize, sprite);
  layers.captureTargets = BuildLayer("BoardHighlights", keys::boardHighlightsRuntimeSet, false,
                                     kCaptureHighlightsOrder, currentTheme, tileSize, sprite);
  return layers;
}

std::unique_ptr<engine::Template> MakeTargetIndicatorTemplate(float tileSize) {
  const engine::SpritePtr sprite = ArrowSprite(tileSize);
  return std::make_unique<engine::Template>("TargetIndicator", [sprite, tileSize] {
    auto* root = engine::GameObject::Create("TargetIndicator", nullptr, false);
    auto* indicator = root->AddComponent<TargetIndicator>();
    auto* arrow = engine::GameObject::Create("Arrow", root, false);
    AddRenderer(arrow, kTargetArrowOrder)->sprite = sprite;
    indicator->_arrowGO = arrow;
    indicator->_hideDistance = kArrowHideDistanceInTiles * tileSize;
    indicator->_boardHighlightsRuntimeSet = &Shared(keys::boardHighlightsRuntimeSet);
    return root;
  });
}

}  // namespace lastpiece
