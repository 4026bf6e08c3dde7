#pragma once

#include <vector>

#include "puzzle/puzzle_content.h"

namespace gallery {

struct Move {
  int fromX, fromY, toX, toY;
};

// One full capture sequence of the puzzle (empty when it has none).
std::vector<Move> SolutionOf(const lastpiece::PuzzleDefinition& puzzle);

// The puzzle's own first move, from its hint fields.
Move FirstMoveOf(const lastpiece::PuzzleDefinition& puzzle);

}  // namespace gallery
