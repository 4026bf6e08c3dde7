/*
 * Checks that the random source repeats under a seed and keeps to its ranges. Its state is shared,
 * so a test seeds it first to get the same run each time.
 */
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

// Mixes the three kinds of draw, so a change in how one of them uses up the sequence shows as
// well.
std::vector<float> Draws(std::uint32_t seed) {
  Random::Seed(seed);
  std::vector<float> draws;
  for (int i = 0; i < 20; ++i) {
    draws.push_back(static_cast<float>(Random::Range(0, 1000)));
    draws.push_back(Random::Range(-2.0f, 2.0f));
    draws.push_back(Random::Value());
  }
  return draws;
}

TEST(Random, ASeedRepeatsTheSequence) {
  EXPECT_EQ(Draws(1234), Draws(1234));
  EXPECT_NE(Draws(1234), Draws(1235));
}

TEST(Random, IntegerRangeExcludesItsMaximum) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int value = Random::Range(-3, 3);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  // The values are -3 to 2, six in all, since 3 is excluded.
  EXPECT_EQ(seen.size(), 6u) << "every value of a small range comes up";
  EXPECT_EQ(Random::Range(5, 5), 5) << "empty range";
  // A reversed integer range gives its first argument, whereas the float version below accepts its
  // bounds in either order.
  EXPECT_EQ(Random::Range(5, 2), 5) << "reversed range";
  EXPECT_EQ(Random::Range(0, 1), 0);
}

TEST(Random, FloatsStayInsideTheirInclusiveRange) {
  Random::Seed(99);
  for (int i = 0; i < 5000; ++i) {
    float unit = Random::Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
    float value = Random::Range(0.25f, 0.75f);
    ASSERT_GE(value, 0.25f);
    ASSERT_LE(value, 0.75f);
  }
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  float reversed = Random::Range(1.0f, -1.0f);
  EXPECT_GE(reversed, -1.0f);
  EXPECT_LE(reversed, 1.0f);
}

}  // namespace
}  // namespace engine
