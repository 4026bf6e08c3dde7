/*
 * Picks the member of a piece set that matches a piece type.
 */
#include "puzzle/chess_piece_so.h"

namespace lastpiece {

const ChessPieceSOPtr& ChessSetUI::For(ChessPieceType type) const {
  // Static because the result is a reference and must outlive the call.
  static const ChessPieceSOPtr kNone;
  switch (type) {
    case ChessPieceType::Pawn:
      return pawn;
    case ChessPieceType::Knight:
      return knight;
    case ChessPieceType::Rook:
      return rook;
    case ChessPieceType::Bishop:
      return bishop;
    case ChessPieceType::Queen:
      return queen;
    case ChessPieceType::King:
      return king;
  }
  return kNone;
}

}  // namespace lastpiece
