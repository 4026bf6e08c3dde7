#pragma once

#include <cstdint>

namespace engine {

// The process-wide random numbers of the game. Seeded from the system at first use; Seed makes
// every later draw reproducible. Main thread only.
class Random {
 public:
  static void Seed(std::uint32_t seed);

  // An integer in [min, maxExclusive); min itself when the range is empty.
  static int Range(int min, int maxExclusive);
  // A float between min and max, both included.
  static float Range(float min, float max);
  // A float in [0, 1], both included.
  static float Value();
};

}  // namespace engine
