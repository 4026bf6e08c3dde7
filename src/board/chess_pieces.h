#pragma once

#include "board/chess_piece.h"

namespace lastpiece {

// The six piece classes. Rook, Bishop and Queen slide along rays up to the first piece in the
// way; King, Knight and Pawn step by fixed offsets. The pawn captures only diagonally toward the
// top row, whatever its colour.

class Pawn : public ChessPiece {
 public:
  BoolGrid PossibleMoves(bool allMoves) override;
};

class Knight : public ChessPiece {
 public:
  BoolGrid PossibleMoves(bool allMoves) override;
};

class Bishop : public ChessPiece {
 public:
  BoolGrid PossibleMoves(bool allMoves) override;
};

class Rook : public ChessPiece {
 public:
  BoolGrid PossibleMoves(bool allMoves) override;
};

class Queen : public ChessPiece {
 public:
  BoolGrid PossibleMoves(bool allMoves) override;
};

class King : public ChessPiece {
 public:
  BoolGrid PossibleMoves(bool allMoves) override;
};

}  // namespace lastpiece
