/*
 * Tests the outlines and shadows derived from a picture's alpha. A hard-edged square gives exact
 * pixel positions, and a disc adds soft edges. Outlines are probed at chosen distances from the
 * body, while shadows are also measured as a whole, by comparing the alpha-weighted centre before
 * and after the move.
 */
#include "engine/gfx/silhouette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/gfx/shapes.h"

namespace engine {
namespace {

// A solid square body: pixels 20..39 on both axes.
Image SquareBody() {
  // The margin of 20 pixels on every side leaves room for the thickest ring and for the moved,
  // blurred shadows, which would otherwise be cut off and shift the measured centre.
  Image image(60, 60);
  for (int y = 20; y < 40; ++y) {
    for (int x = 20; x < 40; ++x) image.Set(x, y, {50, 60, 70, 255});
  }
  return image;
}

class OutlineThicknessTest : public testing::TestWithParam<int> {};

TEST_P(OutlineThicknessTest, RingIsThicknessWideAndLeavesTheBodyAlone) {
  const int thickness = GetParam();
  const Image body = SquareBody();
  const Image ring = DeriveOutline(body, static_cast<float>(thickness), Color(1, 0.5f, 0, 1));
  ASSERT_EQ(ring.Width(), body.Width());
  ASSERT_EQ(ring.Height(), body.Height());
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      if (body.At(x, y).a == 255) {
        EXPECT_EQ(ring.At(x, y).a, 0) << x << "," << y;
      }
    }
  }
  // Along the middle row the ring covers exactly thickness pixels on each side.
  for (int i = 1; i <= thickness; ++i) {
    EXPECT_EQ(ring.At(39 + i, 30), (Rgba8{255, 128, 0, 255})) << i;
    EXPECT_EQ(ring.At(20 - i, 30).a, 255) << i;
    EXPECT_EQ(ring.At(30, 20 - i).a, 255) << i;
  }
  EXPECT_EQ(ring.At(40 + thickness, 30).a, 0);
  EXPECT_EQ(ring.At(19 - thickness, 30).a, 0);
  // Round past the corners: the diagonal reaches no farther than the thickness.
  const int reach = std::max(1, static_cast<int>(thickness / std::sqrt(2.0f)));
  EXPECT_GT(ring.At(39 + reach, 39 + reach).a, 0);
  EXPECT_EQ(ring.At(40 + thickness, 40 + thickness).a, 0);
}

INSTANTIATE_TEST_SUITE_P(Thicknesses, OutlineThicknessTest, testing::Values(1, 3, 6));

TEST(OutlineTest, SoftEdgesAndEmptyInput) {
  Image disc(50, 50);
  FillCircle(disc, {25, 25}, 12, Color::White());
  const Image ring = DeriveOutline(disc, 4, Color::White());
  EXPECT_EQ(ring.At(25, 25).a, 0);
  EXPECT_GT(ring.At(25, 10).a, 200);  // 2.5 px past the edge
  // This pixel's centre is about 7.5 px past the disc's edge, beyond the thickness of 4.
  EXPECT_EQ(ring.At(25, 5).a, 0);
  EXPECT_TRUE(DeriveOutline(Image(), 3, Color::White()).IsEmpty());
  EXPECT_TRUE(DeriveOutline(disc, 0, Color::White()).InkBounds().IsEmpty());
}

class ShadowOffsetTest : public testing::TestWithParam<Vec2> {};

// Averages pixel centres weighted by alpha, hence the added 0.5. The image must contain some ink,
// or the sum is zero and the division has no meaning.
Vec2 AlphaCentroid(const Image& image) {
  double sum = 0, sx = 0, sy = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const double a = image.At(x, y).a;
      sum += a;
      sx += a * (x + 0.5);
      sy += a * (y + 0.5);
    }
  }
  return {static_cast<float>(sx / sum), static_cast<float>(sy / sum)};
}

TEST_P(ShadowOffsetTest, MovesTheSilhouetteByTheOffset) {
  const Vec2 offset = GetParam();
  const Image body = SquareBody();
  // An even blur spreads alpha equally in all directions, so the centre must move by the offset
  // alone, whatever the blur.
  for (float blur : {0.0f, 4.0f}) {
    const Image shadow = DeriveShadow(body, offset, blur, Color(0, 0, 0, 0.5f));
    const Vec2 moved = AlphaCentroid(shadow) - AlphaCentroid(body);
    EXPECT_NEAR(moved.x, offset.x, 0.05f) << "blur " << blur;
    EXPECT_NEAR(moved.y, offset.y, 0.05f) << "blur " << blur;
  }
}

INSTANTIATE_TEST_SUITE_P(Offsets, ShadowOffsetTest,
                         testing::Values(Vec2{0, 0}, Vec2{5, 0}, Vec2{-4, 0}, Vec2{0, 6},
                                         Vec2{3, -7}, Vec2{2.5f, 1.5f}));

TEST(ShadowTest, ColourBlurAndStrength) {
  const Image body = SquareBody();
  const Image hard = DeriveShadow(body, {4, 6}, 0, Color(0.2f, 0.1f, 0, 0.5f));
  // The colour comes from the shadow and not from the body: 0.1 * 255 is 25.5, which rounds to 26.
  EXPECT_EQ(hard.At(30, 30), (Rgba8{51, 26, 0, 128}));
  EXPECT_EQ(hard.At(43, 45).a, 128);  // body pixel (39, 39) moved by (4, 6)
  EXPECT_EQ(hard.At(44, 45).a, 0);
  EXPECT_EQ(hard.At(22, 30).a, 0);  // uncovered by the move

  const Image soft = DeriveShadow(body, {4, 6}, 5, Color(0, 0, 0, 1));
  EXPECT_GT(soft.At(45, 30).a, 0);    // spread past the hard edge
  EXPECT_LT(soft.At(43, 30).a, 200);  // and softened on it
  // Undoing the offset gives (30, 30), the body's middle, about 10 pixels from every side and so
  // out of reach of a blur of 5.
  EXPECT_EQ(soft.At(34, 36).a, 255);  // the middle stays full
  // The hard shadow would end at column 43, which is 9 pixels short of this one.
  EXPECT_EQ(soft.At(52, 30).a, 0);    // no farther than the blur reaches
}

}  // namespace
}  // namespace engine
