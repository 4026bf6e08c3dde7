/*
 * Shows a layout's pieces when its component is enabled and hides them when it is disabled.
 */
#include "puzzle/puzzle.h"

#include "board/chess_piece.h"
#include "engine/core/game_object.h"

namespace lastpiece {

void Puzzle::OnEnable() {
  if (engine::GameObject* refBoard = gameObject()->FindChild("RefBoard")) {
    refBoard->SetActive(false);
  }
  // Collected at most once: a list already filled in, even an empty one, is kept.
  if (!_pieces) _pieces = gameObject()->GetComponentsInChildren<ChessPiece>();
  for (ChessPiece* piece : *_pieces) {
    if (piece) piece->gameObject()->SetActive(true);
  }
}

void Puzzle::OnDisable() {
  if (!_pieces) return;
  for (ChessPiece* piece : *_pieces) {
    if (piece) piece->gameObject()->SetActive(false);
  }
}

}  // namespace lastpiece
