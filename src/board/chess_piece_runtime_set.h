#pragma once

#include "foundation/runtime_set.h"

namespace lastpiece {

class ChessPiece;

// The pieces on the board, in the order they were enabled.
class ChessPieceRuntimeSet : public RuntimeSet<ChessPiece> {
 public:
  explicit ChessPieceRuntimeSet(std::string name = "ChessPieceRuntimeSet")
      : RuntimeSet(std::move(name)) {}
};

}  // namespace lastpiece
