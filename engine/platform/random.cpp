#include "engine/platform/random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
  Generator().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Random::Range(float min, float max) {
  float value = min + (max - min) * Value();
  // Rounding in the product must not step outside the range.
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

float Random::Value() {
  // 24 bits divide exactly into floats, and the top one maps to 1 itself.
  constexpr std::uint32_t kTop = (1u << 24) - 1;
  return static_cast<float>(Generator()() >> 8) / static_cast<float>(kTop);
}

}  // namespace engine
