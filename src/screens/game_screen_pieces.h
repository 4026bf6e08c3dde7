#pragma once

#include <memory>

#include "board/chess_piece_type.h"
#include "puzzle/puzzle_content.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace lastpiece {

class ChessBoardThemeSO;
class ChessPiece;

// Draw order on the game screen; the board picture draws at 0 below all of these. Capture
// targets draw over the movement pattern, which holds them; the first-move arrow runs under the
// pieces, from below its own piece to below its target.
constexpr int kMovementHighlightsOrder = 1;
constexpr int kCaptureHighlightsOrder = 2;
constexpr int kTargetArrowOrder = 3;
constexpr int kPieceShadowOrder = 4;
constexpr int kPieceOutlineOrder = 5;
constexpr int kPieceOrder = 6;
// A held piece draws at this + 1, above every resting piece and the arrow.
constexpr int kOrderInLayerWhenSelected = 20;

// A release within half a tile of a target's centre on both axes lands on that target.
constexpr float kDropDistanceInTiles = 0.5f;
// The first-move arrow hides once its piece is dragged this close to the target.
constexpr float kArrowHideDistanceInTiles = 0.75f;

// Writes the shared "minDropDistance" and "orderInLayerWhenSelected" for a board of this tile
// size.
void ApplyPieceTuning(float tileSize);

// Gives a layout's piece object (already carrying its rule components) its picture, a collider
// for the pointer, the "Shadow" and "Outline" children, its display name from the "Pieces"
// string table and the shared channels and variables it works with. Call it inside the layout's
// template build.
void DecoratePiece(engine::GameObject* pieceObject, ChessPiece* piece, ChessPieceType type,
                   ChessBoardThemeSO* currentTheme);
// DecoratePiece as the content loader's per-piece callback.
PieceDecorator MakePieceDecorator(ChessBoardThemeSO* currentTheme);

// The two highlight layers over the board, each with one hidden tile per cell centre; they
// register in the shared "boardHighlightsRuntimeSet" and "movementHighlightsRuntimeSet".
struct HighlightLayers {
  engine::GameObject* captureTargets = nullptr;
  engine::GameObject* movementPattern = nullptr;
};
HighlightLayers BuildHighlightLayers(ChessBoardThemeSO* currentTheme, float tileSize);

// The first-move arrow: an inactive "TargetIndicator" root (give it its pieces, then activate
// it) with a hidden "Arrow" child pointing along +x.
std::unique_ptr<engine::Template> MakeTargetIndicatorTemplate(float tileSize);

}  // namespace lastpiece
