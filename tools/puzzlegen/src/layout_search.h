#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board.h"
#include "outcome.h"

namespace puzzlegen {

struct Candidate {
  // Sorted by cell, top row first, so ids read like the board.
  std::vector<Piece> pieces;
  Outcome outcome;
};

// A puzzle worth shipping can be solved and can also be lost: a layout where every capture
// leads to the solution asks nothing of the player.
bool IsPlayable(const Outcome& outcome);

// One local search for a layout of `pieceCount` pieces (at most one chess set's worth):
// starting from a random layout, it moves pieces, swaps them and changes their kinds, keeping
// a change when the layout stays playable without gaining solutions. Stops at a single
// solution or after `steps` tries; gives nothing when no playable layout came up. The same
// seed always gives the same result. Throws std::invalid_argument for a piece count that one
// chess set cannot supply.
std::optional<Candidate> SearchLayout(std::uint64_t seed, int pieceCount, int steps);

}  // namespace puzzlegen
