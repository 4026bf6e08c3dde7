/*
 * Checks curve evaluation, travel along a path by its length, and the offset of a punch over its
 * duration. CubicBezier::At takes the raw curve parameter, while BezierPath::AtFraction takes a
 * share of the length, and one test sets the two side by side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/tween/bezier.h"
#include "engine/tween/punch.h"

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CubicBezier, FollowsTheFormula) {
  const CubicBezier c{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 1}};
  EXPECT_EQ(c.At(0), c.p0);
  EXPECT_EQ(c.At(1), c.p3);
  // At one half the weights are 1, 3, 3 and 1, over 8.
  ExpectNear(c.At(0.5f), (c.p0 + c.p1 * 3 + c.p2 * 3 + c.p3) / 8, 1e-6f);
  // u = 0.25: weights 27/64, 27/64, 9/64, 1/64
  ExpectNear(c.At(0.25f), (c.p0 * 27 + c.p1 * 27 + c.p2 * 9 + c.p3) / 64, 1e-6f);
}

TEST(BezierPath, EndsExactlyAtItsEndPointsAndClamps) {
  const BezierPath path(CubicBezier{{-2, 5, 0}, {7, 9, 0}, {1, -4, 0}, {3.3f, 1.7f, 0}});
  EXPECT_EQ(path.AtFraction(0), Vec3(-2, 5, 0));
  EXPECT_EQ(path.AtFraction(1), Vec3(3.3f, 1.7f, 0));
  EXPECT_EQ(path.AtFraction(-1), Vec3(-2, 5, 0));
  EXPECT_EQ(path.AtFraction(2), Vec3(3.3f, 1.7f, 0));
}

TEST(BezierPath, MovesAtConstantSpeedWhereTheParameterDoesNot) {
  // Control points bunched near the start: by parameter the point rushes at the end.
  const CubicBezier curve{{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {10, 0, 0}};
  const BezierPath path(curve);
  // The control points lie on the x axis in rising order, so the length is simply 10 and a
  // fraction s should land near x = 10 * s.
  EXPECT_NEAR(path.length(), 10, 1e-4f);
  for (float s : {0.1f, 0.25f, 0.5f, 0.8f}) {
    SCOPED_TRACE(s);
    EXPECT_NEAR(path.AtFraction(s).x, 10 * s, 0.3f);
  }
  // Here x is (3 * 0.1 + 3 * 0.2 + 10) / 8 = 1.3625.
  EXPECT_LT(curve.At(0.5f).x, 2.0f);  // the raw parameter is far from half way
}

TEST(BezierPath, DegenerateCurveStaysPut) {
  const Vec3 p{1, 2, 3};
  const BezierPath path(CubicBezier{p, p, p, p});
  EXPECT_NEAR(path.length(), 0, 1e-4f);
  // With no length to share out, the position must still be finite: a NaN would fail this check.
  ExpectNear(path.AtFraction(0.5f), p, 1e-5f);
}

TEST(PunchOffset, GoesOutSwingsBackAndRestsAtTheStart) {
  const Vec3 punch{0.3f, 0.3f, 0};
  struct Case {
    int vibrato;
    float elasticity;
  };
  const Case cases[] = {{10, 1}, {10, 0}, {3, 0.5f}, {1, 1}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vibrato);
    // Compared exactly, so that a finished punch leaves no residue on what it moved.
    EXPECT_EQ(PunchOffset(punch, 0, c.vibrato, c.elasticity), Vec3());
    EXPECT_EQ(PunchOffset(punch, 1, c.vibrato, c.elasticity), Vec3());
    float high = 0, low = 0;
    for (int i = 0; i <= 1000; ++i) {
      const Vec3 o = PunchOffset(punch, i / 1000.0f, c.vibrato, c.elasticity);
      EXPECT_EQ(o.z, 0);
      // The punch has equal x and y and no z, so the offset must keep that direction; x alone then
      // tells how far it swings.
      EXPECT_FLOAT_EQ(o.x, o.y);
      high = std::max(high, o.x);
      low = std::min(low, o.x);
    }
    EXPECT_NEAR(high, 0.3f, 1e-3f);  // the full punch is reached
    if (c.elasticity == 0 || c.vibrato < 2) {
      EXPECT_GE(low, 0);  // never past the start
    } else {
      // For vibrato 3 and elasticity 0.5 the lowest x is about -0.15.
      EXPECT_NEAR(low, -0.3f * c.elasticity, 1e-3f);  // first back-swing as far as the punch
    }
  }
}

}  // namespace
}  // namespace engine
