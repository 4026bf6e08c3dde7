#pragma once

#include <cstdint>
#include <unordered_set>

#include "puzzle_set.h"

namespace puzzlegen {

// Builds the shipped sets. Everything, guids included, follows from the seed, so running it
// again with the same seed writes the same files.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : seed_(seed) {}

  // Meant to be called for Easy to Expert in turn. A layout given to one set, or its mirror
  // image, is never given again, and each set starts about where the middle of the previous
  // one stood, so the sets rise in difficulty.
  PuzzleSet Generate(Difficulty difficulty);

 private:
  std::uint64_t seed_;
  std::unordered_set<std::uint64_t> usedPositions_;
  // Median difficulty of the set generated last; later sets prefer layouts at least as hard.
  double floor_ = 0.0;
};

}  // namespace puzzlegen
