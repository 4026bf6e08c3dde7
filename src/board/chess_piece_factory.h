#pragma once

#include "board/chess_piece_type.h"
#include "engine/assets/variable.h"

namespace engine {
class GameObject;
}

namespace lastpiece {

class ChessPiece;
class BoardRuntimeSet;
class ChessPieceRuntimeSet;

// The shared assets every piece of a layout points at.
struct ChessPieceLinks {
  engine::FloatVariable* tileSize = nullptr;
  BoardRuntimeSet* boardRuntimeSet = nullptr;
  ChessPieceRuntimeSet* chessPieceRuntimeSet = nullptr;
};

// Gives a layout's piece object its rules: the piece class for `type` (Pawn, Knight, ...) wired
// to `links`, plus the component that registers it in the piece registry while it is enabled.
// A type outside the six adds nothing and returns null. Call it while the object's life cycle is
// held (inside a template build) so that both are wired before they are enabled. Returns the piece
// component.
ChessPiece* AddChessPieceComponent(engine::GameObject* pieceObject, ChessPieceType type,
                                   const ChessPieceLinks& links);

}  // namespace lastpiece
