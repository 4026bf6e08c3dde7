/*
 * Pins down the pixel arithmetic and bounds handling of Image and Rgba8. A table of cases drives
 * BlendOver, and the later tests cover conversion, clipped access, copying, compositing, tinting
 * and cropping. Colours use straight alpha throughout, with bytes rounded to the nearest value.
 * Where blending may round either way, the checks allow a difference of one.
 */
#include "engine/gfx/image.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// One row of the blend table: the source colour, weighted by coverage, is laid over dst. The name
// labels failures and also becomes the test's name.
struct BlendCase {
  const char* name;
  Rgba8 dst;
  Color src;
  float coverage;
  Rgba8 expected;
};

class BlendOverTest : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendOverTest, GivesStraightAlphaResult) {
  const BlendCase& c = GetParam();
  const Rgba8 got = BlendOver(c.dst, c.src, c.coverage);
  EXPECT_NEAR(got.r, c.expected.r, 1) << c.name;
  EXPECT_NEAR(got.g, c.expected.g, 1) << c.name;
  EXPECT_NEAR(got.b, c.expected.b, 1) << c.name;
  EXPECT_NEAR(got.a, c.expected.a, 1) << c.name;
}

// In the last case the source alpha is 0.5 and the old alpha about 0.502, so the result is 0.5 +
// 0.502 * 0.5 = 0.751, or 191. Red is 0.5 / 0.751 of 255, about 170, and blue takes the remaining
// 85.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlendOverTest,
    testing::Values(
        BlendCase{"opaque replaces", {10, 20, 30, 255}, {1, 0, 0, 1}, 1, {255, 0, 0, 255}},
        BlendCase{"zero coverage keeps", {10, 20, 30, 40}, {1, 0, 0, 1}, 0, {10, 20, 30, 40}},
        BlendCase{"clear source keeps", {10, 20, 30, 40}, {1, 1, 1, 0}, 1, {10, 20, 30, 40}},
        // Straight alpha: half red over nothing stays pure red, at half alpha.
        BlendCase{"half over clear", {0, 0, 0, 0}, {1, 0, 0, 1}, 0.5f, {255, 0, 0, 128}},
        BlendCase{"half over opaque", {0, 0, 255, 255}, {1, 0, 0, 0.5f}, 1, {128, 0, 128, 255}},
        BlendCase{"coverage times alpha", {0, 0, 0, 255}, {1, 1, 1, 0.5f}, 0.5f, {64, 64, 64, 255}},
        BlendCase{"half over half", {0, 0, 255, 128}, {1, 0, 0, 0.5f}, 1, {170, 0, 85, 191}}),
    [](const testing::TestParamInfo<BlendCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        // GoogleTest does not accept spaces in parameter names, so "half over clear" becomes
        // "half_over_clear".
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST(Rgba8Test, ConvertsToAndFromColour) {
  // 0.5 * 255 is 127.5 and rounds up to 128; 0.2 * 255 is 51.
  EXPECT_EQ(Rgba8::From({1, 0.5f, 0, 0.2f}), (Rgba8{255, 128, 0, 51}));
  EXPECT_EQ(Rgba8::From({2, -1, 0, 1}), (Rgba8{255, 0, 0, 255}));  // clamped
  const Color back = Rgba8{255, 51, 0, 102}.ToColor();
  EXPECT_FLOAT_EQ(back.r, 1.0f);
  EXPECT_FLOAT_EQ(back.g, 0.2f);
  EXPECT_FLOAT_EQ(back.a, 0.4f);
}

TEST(ImageTest, StartsFilledAndIgnoresAccessOutside) {
  Image image(3, 2, {1, 2, 3, 4});
  EXPECT_EQ(image.Width(), 3);
  EXPECT_EQ(image.Height(), 2);
  EXPECT_EQ(image.Pixels().size(), 6u);
  EXPECT_EQ(image.At(2, 1), (Rgba8{1, 2, 3, 4}));
  image.Set(2, 1, {9, 9, 9, 9});
  EXPECT_EQ(image.At(2, 1), (Rgba8{9, 9, 9, 9}));
  EXPECT_EQ(image.Pixels()[5], (Rgba8{9, 9, 9, 9}));  // row-major
  image.Set(-1, 0, {7, 7, 7, 7});
  // Without a check on x, this would land at row-major index 3, which is pixel (0, 1). The loop
  // below looks for such stray writes.
  image.Set(3, 0, {7, 7, 7, 7});
  image.BlendPixel(0, 2, Color::White(), 1);
  EXPECT_EQ(image.At(-1, 0), Rgba8{});
  EXPECT_EQ(image.At(0, 2), Rgba8{});
  for (const Rgba8& p : image.Pixels()) EXPECT_NE(p, (Rgba8{7, 7, 7, 7}));
  EXPECT_TRUE(Image(0, 5).IsEmpty());
  EXPECT_TRUE(Image(-2, 5).IsEmpty());
}

TEST(ImageTest, BlitReplacesAndClips) {
  Image dst(4, 4, {0, 0, 0, 255});
  Image src(2, 2, {255, 0, 0, 100});
  src.Set(0, 1, {0, 255, 0, 0});
  // Only one source pixel lands inside: row 0 falls above the target and column 1 falls to its
  // right.
  dst.Blit(src, 3, -1);
  EXPECT_EQ(dst.At(3, 0), (Rgba8{0, 255, 0, 0}));  // src (0, 1), transparent copied as is
  EXPECT_EQ(dst.At(2, 0), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(dst.At(3, 1), (Rgba8{0, 0, 0, 255}));
}

TEST(ImageTest, CompositeBlendsOver) {
  Image dst(2, 1, {0, 0, 255, 255});
  Image src(2, 1);
  src.Set(0, 0, {255, 0, 0, 255});
  src.Set(1, 0, {255, 0, 0, 128});
  dst.Composite(src, 0, 0);
  EXPECT_EQ(dst.At(0, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_NEAR(dst.At(1, 0).r, 128, 1);
  EXPECT_NEAR(dst.At(1, 0).b, 127, 1);
  EXPECT_EQ(dst.At(1, 0).a, 255);
}

TEST(ImageTest, TintMultipliesEveryChannel) {
  Image image(1, 1, {255, 200, 100, 255});
  image.Tint({0.5f, 1, 0, 0.5f});
  // 255 * 0.5 is 127.5 and rounds to 128, for alpha as well as red.
  EXPECT_EQ(image.At(0, 0), (Rgba8{128, 200, 0, 128}));
}

TEST(ImageTest, TintScalesEveryByteValueAndRoundsToNearest) {
  Image image(256, 1);
  // Each column carries one byte value, with green running backwards so that the channels differ
  // and a swap would show.
  for (int v = 0; v < 256; ++v) {
    const auto b = static_cast<std::uint8_t>(v);
    image.Set(v, 0, {b, static_cast<std::uint8_t>(255 - v), b, b});
  }
  // The blue factor of 1 must leave bytes unchanged, while the alpha factor of 1.5 saturates from
  // 170 upwards.
  const Color tint{0.3f, 0.77f, 1, 1.5f};
  image.Tint(tint);
  const auto scaled = [](int v, float f) {
    // Clamping comes before the conversion to a byte: 200 * 1.5 would be 300, which does not fit
    // and must become 255.
    return static_cast<std::uint8_t>(std::min(1.0f, v / 255.0f * f) * 255.0f + 0.5f);
  };
  for (int v = 0; v < 256; ++v) {
    EXPECT_EQ(image.At(v, 0), (Rgba8{scaled(v, tint.r), scaled(255 - v, tint.g), scaled(v, tint.b),
                                     scaled(v, tint.a)}))
        << v;
  }
}

TEST(ImageTest, SubImageAndInkBounds) {
  Image image(6, 5);
  EXPECT_TRUE(image.InkBounds().IsEmpty());
  image.Set(1, 2, {0, 0, 0, 10});
  image.Set(4, 3, {0, 0, 0, 200});
  // Columns 1 to 4 and rows 2 to 3 give a width of 4 and a height of 2. A threshold of 50 then
  // drops the pixel with alpha 10.
  EXPECT_EQ(image.InkBounds(), (PixelRect{1, 2, 4, 2}));
  EXPECT_EQ(image.InkBounds(50), (PixelRect{4, 3, 1, 1}));
  // The request is clipped to the 3 by 2 pixels that exist from (3, 3), so source pixel (4, 3)
  // becomes (1, 0).
  const Image sub = image.SubImage({3, 3, 10, 10});
  EXPECT_EQ(sub.Width(), 3);
  EXPECT_EQ(sub.Height(), 2);
  EXPECT_EQ(sub.At(1, 0).a, 200);
}

}  // namespace
}  // namespace engine
