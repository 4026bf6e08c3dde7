/*
 * Steps a counter and scrambles it to get each number. The constants and shifts shape the output,
 * so changing one changes what existing seeds generate.
 */
#include "random.h"

namespace puzzlegen {

std::uint64_t Mix(std::uint64_t value) {
  value ^= value >> 30;
  value *= 0xbf58476d1ce4e5b9ULL;
  value ^= value >> 27;
  value *= 0x94d049bb133111ebULL;
  value ^= value >> 31;
  return value;
}

std::uint64_t Random::Next() {
  state_ += 0x9e3779b97f4a7c15ULL;
  return Mix(state_);
}

int Random::Below(int bound) {
  const auto range = static_cast<std::uint64_t>(bound);
  // Rejecting the top sliver keeps every value equally likely.
  const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % range);
  // For bound 6 the limit is 2^64 - 4, a multiple of 6, so the top four values are drawn again.
  std::uint64_t value = Next();
  while (value >= limit) value = Next();
  return static_cast<int>(value % range);
}

}  // namespace puzzlegen
