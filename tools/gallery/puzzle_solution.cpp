/*
 * Turns a puzzle definition into board moves, either a whole solution searched for by the
 * puzzlegen solver or the single first move stored with the puzzle.
 */
#include "puzzle_solution.h"

#include "board.h"
#include "solver.h"

namespace gallery {

std::vector<Move> SolutionOf(const lastpiece::PuzzleDefinition& puzzle) {
  std::vector<puzzlegen::Piece> pieces;
  for (const lastpiece::PieceDefinition& p : puzzle.pieces) {
    // Both name the kinds in the same order, and both count rows from the top.
    pieces.push_back({static_cast<puzzlegen::PieceType>(p.type), {p.x, p.y}});
  }
  puzzlegen::Solver solver{puzzlegen::Board(pieces)};
  std::vector<Move> moves;
  for (const puzzlegen::Capture& c : solver.FirstSolution()) {
    moves.push_back({c.from.x, c.from.y, c.to.x, c.to.y});
  }
  return moves;
}

Move FirstMoveOf(const lastpiece::PuzzleDefinition& puzzle) {
  // Zeroed first, so an end whose id matches no piece stays at cell (0,0).
  Move move{};
  for (const lastpiece::PieceDefinition& p : puzzle.pieces) {
    if (p.id == puzzle.firstMoveStart) move.fromX = p.x, move.fromY = p.y;
    if (p.id == puzzle.firstMoveEnd) move.toX = p.x, move.toY = p.y;
  }
  return move;
}

}  // namespace gallery
