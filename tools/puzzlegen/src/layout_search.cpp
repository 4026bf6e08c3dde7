/*
 * Climbs from a random layout of chess pieces towards one with a single solution. Until something
 * playable turns up, each step draws a fresh layout; after that it changes a copy of the best one,
 * and the solver's outcome decides whether the copy takes its place. All draws come from one
 * seeded stream, so their order is part of the result: adding, dropping or moving a draw changes
 * what a seed gives.
 */
#include "layout_search.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

#include "puzzle_set.h"
#include "random.h"
#include "solver.h"

namespace puzzlegen {
namespace {

template <typename T>
void Shuffle(std::vector<T>& items, Random& random) {
  // Position i - 1 receives one of the first i items, then stays put. std::shuffle would not do,
  // since its order differs between standard libraries.
  for (std::size_t i = items.size(); i > 1; --i) {
    std::swap(items[i - 1], items[static_cast<std::size_t>(random.Below(static_cast<int>(i)))]);
  }
}

std::vector<Piece> RandomLayout(int pieceCount, Random& random) {
  std::vector<PieceType> types;
  // Lays out the whole chess set, 2 + 2 + 2 + 2 + 1 + 1 = 10 pieces. Taking a prefix of the
  // shuffled list then cannot exceed the limit of a type.
  for (int type = 0; type < kPieceTypeCount; ++type) {
    types.insert(types.end(), static_cast<std::size_t>(kChessSetLimits[type]),
                 static_cast<PieceType>(type));
  }
  std::vector<int> cells(kCellCount);
  for (int i = 0; i < kCellCount; ++i) cells[static_cast<std::size_t>(i)] = i;
  Shuffle(types, random);
  Shuffle(cells, random);
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < static_cast<std::size_t>(pieceCount); ++i) {
    pieces.push_back({types[i], CellAt(cells[i])});
  }
  return pieces;
}

bool CellIsFree(const std::vector<Piece>& pieces, Cell cell) {
  return std::none_of(pieces.begin(), pieces.end(),
                      [cell](const Piece& piece) { return piece.cell == cell; });
}

// One random change that keeps the layout legal; false when the drawn change was not.
bool Mutate(std::vector<Piece>& pieces, Random& random) {
  const int count = static_cast<int>(pieces.size());
  Piece& piece = pieces[static_cast<std::size_t>(random.Below(count))];
  switch (random.Below(3)) {
    case 0: {
      const Cell cell = CellAt(random.Below(kCellCount));
      // The piece's own cell counts as taken, so a move to where it already stands is refused too.
      if (!CellIsFree(pieces, cell)) return false;
      piece.cell = cell;
      return true;
    }
    case 1: {
      Piece& other = pieces[static_cast<std::size_t>(random.Below(count))];
      // This also covers drawing the same piece twice. Swapping equal types would leave the board
      // as it was.
      if (other.type == piece.type) return false;
      std::swap(piece.cell, other.cell);
      return true;
    }
    default: {
      const auto type = static_cast<PieceType>(random.Below(kPieceTypeCount));
      // The count includes the piece itself, so a type at its limit is refused even when the piece
      // already has it.
      const auto used = std::count_if(pieces.begin(), pieces.end(),
                                      [type](const Piece& p) { return p.type == type; });
      if (used >= kChessSetLimits[static_cast<std::size_t>(type)]) return false;
      piece.type = type;
      return true;
    }
  }
}

}  // namespace

bool IsPlayable(const Outcome& outcome) {
  return outcome.solutions > 0 && outcome.failProbability > 0.0;
}

std::optional<Candidate> SearchLayout(std::uint64_t seed, int pieceCount, int steps) {
  const int chessSet = std::accumulate(kChessSetLimits.begin(), kChessSetLimits.end(), 0);
  // Above this sum RandomLayout would read past the end of its list of types.
  if (pieceCount < 1 || pieceCount > chessSet) {
    throw std::invalid_argument("a layout takes 1 to " + std::to_string(chessSet) + " pieces");
  }
  Random random(seed);
  std::optional<Candidate> best;
  for (int step = 0; step < steps; ++step) {
    if (best && best->outcome.solutions == 1) break;
    std::vector<Piece> pieces = best ? best->pieces : RandomLayout(pieceCount, random);
    // A refused change still uses up one of the steps.
    if (best && !Mutate(pieces, random)) continue;
    // A change is kept when it does not add solutions, so the count is bounded by the best.
    const auto limit = best ? best->outcome.solutions : std::numeric_limits<std::uint64_t>::max();
    const std::optional<Outcome> outcome = Solver::OutcomeWithin(Board(pieces), limit);
    if (outcome && IsPlayable(*outcome)) best = {pieces, *outcome};
  }
  if (best) {
    std::sort(best->pieces.begin(), best->pieces.end(),
              [](const Piece& a, const Piece& b) { return CellIndex(a.cell) < CellIndex(b.cell); });
  }
  return best;
}

}  // namespace puzzlegen
