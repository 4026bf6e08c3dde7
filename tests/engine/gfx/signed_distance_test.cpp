/*
 * Checks the distance functions behind shape drawing with points whose answers can be worked out
 * by hand. Distances are negative inside a shape, zero on its edge and positive outside, and
 * Coverage turns them into a pixel's share of ink.
 */
#include "engine/gfx/signed_distance.h"

#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

TEST(SignedDistanceTest, RoundedBox) {
  const Vec2 half{10, 5};
  // The half sizes make a box 20 by 10, so its centre is 5 from the nearest side.
  EXPECT_FLOAT_EQ(sdf::RoundedBox({0, 0}, half, 0), -5);
  EXPECT_FLOAT_EQ(sdf::RoundedBox({13, 0}, half, 0), 3);
  EXPECT_FLOAT_EQ(sdf::RoundedBox({13, 9}, half, 0), 5);  // 3-4-5 past the corner
  // With a radius the corner is cut: the corner point itself lies outside.
  EXPECT_NEAR(sdf::RoundedBox({10, 5}, half, 4), std::sqrt(32.0f) - 4, 1e-5);
  // Rounding leaves the middle of a straight side in place.
  EXPECT_FLOAT_EQ(sdf::RoundedBox({0, 5}, half, 4), 0);
}

TEST(SignedDistanceTest, PolygonEitherWinding) {
  const std::array<Vec2, 4> square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
  const std::array<Vec2, 4> reversed{{{0, 10}, {10, 10}, {10, 0}, {0, 0}}};
  for (const auto& poly : {square, reversed}) {
    EXPECT_FLOAT_EQ(sdf::Polygon({5, 5}, poly), -5);
    EXPECT_FLOAT_EQ(sdf::Polygon({2, 5}, poly), -2);
    EXPECT_FLOAT_EQ(sdf::Polygon({13, 5}, poly), 3);
    // The nearest point is the corner (10, 10), 3 across and 4 down, hence 5.
    EXPECT_FLOAT_EQ(sdf::Polygon({13, 14}, poly), 5);
  }
  // Concave: an L shape, with the notch outside.
  const std::array<Vec2, 6> l{{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}};
  EXPECT_LT(sdf::Polygon({2, 8}, l), 0);
  EXPECT_GT(sdf::Polygon({8, 8}, l), 0);
}

TEST(SignedDistanceTest, SegmentAndCoverage) {
  EXPECT_FLOAT_EQ(sdf::Segment({5, 3}, {0, 0}, {10, 0}), 3);
  EXPECT_FLOAT_EQ(sdf::Segment({-3, 4}, {0, 0}, {10, 0}), 5);
  // A segment of no length acts as a point and must not divide by zero.
  EXPECT_FLOAT_EQ(sdf::Segment({1, 1}, {0, 0}, {0, 0}), std::sqrt(2.0f));
  EXPECT_FLOAT_EQ(sdf::Coverage(-2), 1);
  EXPECT_FLOAT_EQ(sdf::Coverage(0), 0.5f);
  // Coverage falls linearly across the edge: 0.5 - 0.25 is 0.25.
  EXPECT_FLOAT_EQ(sdf::Coverage(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(sdf::Coverage(1), 0);
}

}  // namespace
}  // namespace engine
