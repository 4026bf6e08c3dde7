#pragma once

#include <cstdint>

namespace puzzlegen {

// What can still happen from one board.
struct Outcome {
  // Distinct capture sequences that end with one piece (saturates at the largest value).
  std::uint64_t solutions = 0;
  // Chance that a player choosing uniformly among the legal captures at every step gets
  // stuck with more than one piece left.
  double failProbability = 0.0;
  // Bit i set: piece i is the one left at the end of some solution.
  std::uint32_t survivors = 0;
};

}  // namespace puzzlegen
