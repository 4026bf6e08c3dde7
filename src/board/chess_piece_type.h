#pragma once

#include <cstdint>

namespace lastpiece {

// The kind of a piece; it chooses the pictures. The rules come from the piece's class.
enum class ChessPieceType : std::int32_t {
  Pawn = 0,
  Knight = 1,
  Bishop = 2,
  Rook = 3,
  Queen = 4,
  King = 5,
};

}  // namespace lastpiece
