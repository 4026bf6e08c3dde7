/*
 * Keeps the grid in step with the piece registry, which is the source of truth: the grid is
 * rebuilt whole, not edited cell by cell. Start, the board-changed event and a removal all lead to
 * UpdateBoardStatus. The events are connected on enabling and cut on disabling, so a hidden board
 * does not react to them.
 */
#include "board/board_controller.h"

#include <string>

#include "board/chess_piece.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/render2d/sprite_renderer.h"
#include "foundation/optional_wiring.h"
#include "puzzle/chess_board_theme_so.h"

namespace lastpiece {

ChessPiece* BoardController::RemoveBoardPiece(int x, int y) {
  ChessPiece* piece = IsOnBoard(x, y) ? ChessPieces[x][y].get() : nullptr;
  if (piece == nullptr) {
    engine::Log::Info("ChessPieces[x, y] == null");
    return nullptr;
  }
  // Its registration component leaves the registry as the object goes inactive.
  piece->gameObject()->SetActive(false);
  // Must follow the deactivation, which lowers the count: with two pieces before the capture it is
  // now 1, and the solve is raised from here.
  UpdateBoardStatus();
  return piece;
}

void BoardController::UpdateBoardStatus() {
  if (_chessPieceRuntimeSet == nullptr) return;
  // Exactly one counts as solved; an empty registry goes on and clears the grid.
  if (_chessPieceRuntimeSet->Count() == 1) {
    Raise(_levelCompletedEvent);
    return;
  }
  // Cleared first, or a moved piece would also stay in its old cell.
  ChessPieces = {};
  for (ChessPiece* piece : _chessPieceRuntimeSet->items()) {
    const engine::Vec2 cell = piece->GetCurrentBoardPosition();
    // Non-finite or huge parts become -1 and fail the board check below.
    const int x = CellIndex(cell.x);
    const int y = CellIndex(cell.y);
    if (!IsOnBoard(x, y)) {
      // A layout mistake must not reach outside the grid; the piece simply has no cell.
      engine::Log::Warning("Board: piece '" + piece->gameObject()->name() +
                           "' rests off the board (" + std::to_string(x) + ", " +
                           std::to_string(y) + "); left out");
      continue;
    }
    ChessPieces[x][y] = piece;
  }
}

void BoardController::UpdateUI() {
  if (_spriteRenderer && _currentChessBoardTheme) {
    _spriteRenderer->sprite = _currentChessBoardTheme->boardImage;
  }
}

void BoardController::DisableBoard() {
  gameObject()->SetActive(false);
}

void BoardController::Awake() {
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void BoardController::OnEnable() {
  const engine::ListenerOwner owner{this, lifetime()};
  Listen(
      _boardHasChangedEvent, [this] { UpdateBoardStatus(); }, owner);
  Listen(
      _endGameEvent, [this] { DisableBoard(); }, owner);
  Listen(
      _updateUIEvent, [this] { UpdateUI(); }, owner);
  // Catches up with a theme changed while the board was disabled and heard no event.
  UpdateUI();
}

void BoardController::Start() {
  UpdateBoardStatus();
}

void BoardController::OnDisable() {
  StopListening(_boardHasChangedEvent, this);
  StopListening(_endGameEvent, this);
  StopListening(_updateUIEvent, this);
}

}  // namespace lastpiece
