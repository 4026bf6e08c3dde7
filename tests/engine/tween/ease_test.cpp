/*
 * Checks the easing curves at their ends, at hand-computed points and by dense sampling. The
 * curves fall into two groups: those that rise without leaving 0 to 1, and the back and elastic
 * ones that overshoot on one or both sides.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InQuad,     Ease::OutQuad,      Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
};
// The curves that must never leave 0 to 1; back and elastic are left out because they do.
constexpr Ease kInside[] = {Ease::Linear,  Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,
                            Ease::InCubic, Ease::OutCubic, Ease::InOutCubic};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
  for (Ease e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    // Exact, not near: a tween has to land precisely on its end value.
    EXPECT_EQ(ApplyEase(e, 0), 0.0f);
    EXPECT_EQ(ApplyEase(e, 1), 1.0f);
    EXPECT_EQ(ApplyEase(e, -3), 0.0f);
    EXPECT_EQ(ApplyEase(e, 7), 1.0f);
  }
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Worked by hand: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InOutCubic at 0.25 is 4 *
  // 0.25 * 0.25 * 0.25 = 0.0625.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutQuad, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-6f);
  }
}

TEST(Ease, PlainCurvesRiseSteadilyWithinRangeAndTheDefaultIsOne) {
  bool defaultIsInside = false;
  for (Ease e : kInside) {
    SCOPED_TRACE(static_cast<int>(e));
    defaultIsInside |= e == kDefaultEase;
    float previous = 0;
    for (int i = 1; i <= 1000; ++i) {
      const float v = ApplyEase(e, i / 1000.0f);
      // Equal neighbours are allowed, since a flat stretch may round to the same float. Starting
      // from 0 also makes this the lower bound.
      EXPECT_GE(v, previous);
      EXPECT_LE(v, 1.0f);
      previous = v;
    }
  }
  EXPECT_TRUE(defaultIsInside);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Ease, BackAndElasticSwingOutsideTheRange) {
  struct Case {
    Ease ease;
    bool below, above;
  };
  // In curves dip below 0 near the start, Out curves pass 1 near the end, and InOut curves do
  // both.
  const Case cases[] = {
      {Ease::InBack, true, false},     {Ease::OutBack, false, true},
      {Ease::InOutBack, true, true},   {Ease::InElastic, true, false},
      {Ease::OutElastic, false, true}, {Ease::InOutElastic, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // Starting at the range's own limits means that only a sample outside it can move them past 0
    // or 1.
    float low = 0, high = 1;
    for (int i = 1; i < 1000; ++i) {
      const float v = ApplyEase(c.ease, i / 1000.0f);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    EXPECT_EQ(low < 0, c.below);
    EXPECT_EQ(high > 1, c.above);
  }
}

}  // namespace
}  // namespace engine
