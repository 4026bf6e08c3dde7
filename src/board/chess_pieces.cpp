/*
 * Gives each piece class its move pattern as a table of offset pairs. Sliding pieces pass their
 * table to Rays and stepping pieces to Steps, with the caller's allMoves flag handed on unchanged.
 */
#include "board/chess_pieces.h"

namespace lastpiece {
namespace {

using Offset = ChessPiece::Offset;

constexpr Offset kRookRays[] = {{+1, 0}, {-1, 0}, {0, +1}, {0, -1}};
constexpr Offset kBishopRays[] = {{-1, +1}, {+1, +1}, {-1, -1}, {+1, -1}};
// The rook's and the bishop's rays together; a change to either table has to be repeated here.
constexpr Offset kQueenRays[] = {{+1, 0},  {-1, 0},  {0, +1},  {0, -1},
                                 {-1, +1}, {+1, +1}, {-1, -1}, {+1, -1}};
constexpr Offset kKingSteps[] = {{+1, 0},  {-1, 0},  {0, -1},  {0, +1},
                                 {+1, -1}, {-1, -1}, {+1, +1}, {-1, +1}};
constexpr Offset kKnightSteps[] = {{-1, +2}, {+1, +2}, {-1, -2}, {+1, -2},
                                   {-2, -1}, {+2, -1}, {-2, +1}, {+2, +1}};
// A negative second number points toward the top row, so these are the two forward diagonals.
constexpr Offset kPawnSteps[] = {{-1, -1}, {+1, -1}};

}  // namespace

BoolGrid Pawn::PossibleMoves(bool allMoves) {
  return Steps(allMoves, kPawnSteps);
}
BoolGrid Knight::PossibleMoves(bool allMoves) {
  return Steps(allMoves, kKnightSteps);
}
BoolGrid Bishop::PossibleMoves(bool allMoves) {
  return Rays(allMoves, kBishopRays);
}
BoolGrid Rook::PossibleMoves(bool allMoves) {
  return Rays(allMoves, kRookRays);
}
BoolGrid Queen::PossibleMoves(bool allMoves) {
  return Rays(allMoves, kQueenRays);
}
BoolGrid King::PossibleMoves(bool allMoves) {
  return Steps(allMoves, kKingSteps);
}

}  // namespace lastpiece
