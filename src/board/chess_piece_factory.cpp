/*
 * Turns a layout object into a piece with rules: the type selects the class to add, then the
 * shared links are set and a second component takes care of registration. A null object or an
 * unlisted type ends the work before any field is set.
 */
#include "board/chess_piece_factory.h"

#include "board/add_to_runtime_set.h"
#include "board/chess_pieces.h"
#include "engine/core/game_object.h"

namespace lastpiece {
namespace {

ChessPiece* AddPieceClass(engine::GameObject* go, ChessPieceType type) {
  switch (type) {
    case ChessPieceType::Pawn:
      return go->AddComponent<Pawn>();
    case ChessPieceType::Knight:
      return go->AddComponent<Knight>();
    case ChessPieceType::Bishop:
      return go->AddComponent<Bishop>();
    case ChessPieceType::Rook:
      return go->AddComponent<Rook>();
    case ChessPieceType::Queen:
      return go->AddComponent<Queen>();
    case ChessPieceType::King:
      return go->AddComponent<King>();
  }
  // A new kind of piece needs its own case above, or it ends here as null.
  return nullptr;
}

}  // namespace

ChessPiece* AddChessPieceComponent(engine::GameObject* pieceObject, ChessPieceType type,
                                   const ChessPieceLinks& links) {
  if (pieceObject == nullptr) return nullptr;
  ChessPiece* piece = AddPieceClass(pieceObject, type);
  if (piece == nullptr) return nullptr;
  // The theme, events and highlight sets are not touched here; a piece meant for play needs them
  // wired separately.
  piece->_type = type;
  piece->_tileSize = links.tileSize;
  piece->_boardRuntimeSet = links.boardRuntimeSet;
  auto* registration = pieceObject->AddComponent<AddChessPieceToRuntimeSet>();
  registration->_chessPieceRuntimeSet = links.chessPieceRuntimeSet;
  return piece;
}

}  // namespace lastpiece
