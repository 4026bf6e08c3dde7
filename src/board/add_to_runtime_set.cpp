/*
 * Two components of one shape: each looks its target up at every enabling, adds it to the set and
 * removes that same pointer on disabling. BoardController counts and walks such a piece set.
 */
#include "board/add_to_runtime_set.h"

#include "board/board_controller.h"
#include "board/chess_piece.h"

namespace lastpiece {

void AddChessPieceToRuntimeSet::OnEnable() {
  _chessPiece = GetComponent<ChessPiece>();
  if (_chessPieceRuntimeSet && _chessPiece) _chessPieceRuntimeSet->AddToList(_chessPiece);
}

void AddChessPieceToRuntimeSet::OnDisable() {
  if (_chessPieceRuntimeSet && _chessPiece) _chessPieceRuntimeSet->RemoveFromList(_chessPiece);
}

void AddBoardToRuntimeSet::OnEnable() {
  _board = GetComponent<BoardController>();
  if (_boardRuntimeSet && _board) _boardRuntimeSet->AddToList(_board);
}

void AddBoardToRuntimeSet::OnDisable() {
  if (_boardRuntimeSet && _board) _boardRuntimeSet->RemoveFromList(_board);
}

}  // namespace lastpiece
