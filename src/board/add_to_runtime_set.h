#pragma once

#include "board/board_runtime_set.h"
#include "board/chess_piece_runtime_set.h"
#include "engine/core/component.h"

namespace lastpiece {

class BoardController;
class ChessPiece;

// Keeps its object's piece in the piece registry while the object is enabled.
class AddChessPieceToRuntimeSet : public engine::Behaviour {
 public:
  // Screen data.
  ChessPieceRuntimeSet* _chessPieceRuntimeSet = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ChessPiece* _chessPiece = nullptr;
};

// Keeps its object's board in the board set while the object is enabled.
class AddBoardToRuntimeSet : public engine::Behaviour {
 public:
  // Screen data.
  BoardRuntimeSet* _boardRuntimeSet = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  BoardController* _board = nullptr;
};

}  // namespace lastpiece
