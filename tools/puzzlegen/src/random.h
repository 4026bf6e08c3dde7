#pragma once

#include <cstdint>

namespace puzzlegen {

// Scrambles 64 bits (the SplitMix64 finaliser); equal inputs give equal outputs everywhere.
std::uint64_t Mix(std::uint64_t value);

// A small random stream with a fixed algorithm, so a seed gives the same content on every
// platform and library (the standard distributions differ between libraries).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  // Uniform in [0, bound); bound must be positive.
  int Below(int bound);

 private:
  std::uint64_t state_;
};

}  // namespace puzzlegen
