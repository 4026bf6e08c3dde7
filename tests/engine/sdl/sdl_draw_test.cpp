// Drawing draw lists with the sdl back end and reading the pixels back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/gfx/image.h"
#include "engine/render2d/draw_list.h"
#include "engine/render2d/texture.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_screenshot.h"
#include "engine/sdl/sdl_texture_cache.h"
#include "sdl_test_util.h"

namespace engine {
namespace {

using sdl_test::kBlack;
using sdl_test::kBlue;
using sdl_test::kRed;
using sdl_test::Near;

// A quad without a texture, filled with one colour; rotation, pivot and radial fill keep their
// defaults until a test sets them.
DrawQuad Plain(Rect dst, Color color) {
  DrawQuad q;
  q.dst = dst;
  q.color = color;
  return q;
}

// The blue clear colour marks what nothing has covered: a pixel that still reads blue was not
// drawn on.
DrawList BlueWith(std::initializer_list<DrawItem> items) {
  DrawList list;
  list.clear = Color(0, 0, 1);
  list.items = items;
  return list;
}

// Draws on one of the two targets: the dummy driver's window or the memory surface.
class DrawFixture : public ::testing::Test {
 protected:
  // A failed assert leaves only this function, but as it is called from SetUp, gtest then skips
  // the test body, which would use a null backend_.
  void Start(bool offscreen) {
    backend_ = sdl_test::MakeBackend(offscreen);
    ASSERT_NE(backend_, nullptr);
  }
  // A failed read is reported with its reason and comes back as an empty image.
  Image DrawAndRead(const DrawList& list) {
    backend_->Draw(list);
    std::string error;
    std::optional<Image> image = backend_->ReadScreen(&error);
    EXPECT_TRUE(image) << error;
    return image.value_or(Image());
  }
  std::unique_ptr<SdlBackend> backend_;
};

// The parameter is mixed in separately from DrawFixture, so that the radial tests can share the
// fixture with a different parameter type.
class SdlDrawTest : public DrawFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { Start(GetParam()); }
};

// The square covers columns 100 to 149 and rows 200 to 239. The red probes are its corner pixels
// and a point inside, the blue ones lie one pixel outside each edge, so an error of a single pixel
// in position or size shows.
TEST_P(SdlDrawTest, PlainSquareCoversExactlyItsPixels) {
  const Image image = DrawAndRead(BlueWith({Plain({100, 200, 50, 40}, Color(1, 0, 0))}));
  ASSERT_EQ(image.Width(), 540);
  ASSERT_EQ(image.Height(), 960);
  for (const auto& [x, y] : {std::pair{100, 200}, {149, 200}, {100, 239}, {149, 239}, {125, 220}}) {
    EXPECT_TRUE(Near(image.At(x, y), kRed)) << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{99, 220}, {150, 220}, {125, 199}, {125, 240}, {0, 0}}) {
    EXPECT_TRUE(Near(image.At(x, y), kBlue)) << x << "," << y;
  }
}

// Items are drawn in list order. Half green over red gives 0.5 * 255, about 128, in both channels,
// and the quad with alpha 0 leaves the blue as it was.
TEST_P(SdlDrawTest, LaterItemsDrawOverEarlierOnesWithAlphaBlending) {
  const Image image = DrawAndRead(BlueWith({Plain({0, 0, 200, 200}, Color(1, 0, 0)),
                                            Plain({50, 50, 100, 100}, Color(0, 1, 0, 0.5f)),
                                            Plain({300, 300, 100, 100}, Color(1, 1, 1, 0))}));
  EXPECT_TRUE(Near(image.At(10, 10), kRed));
  EXPECT_TRUE(Near(image.At(100, 100), {128, 128, 0, 255}));  // half green over red
  EXPECT_TRUE(Near(image.At(350, 350), kBlue));               // fully transparent
}

// What lies under a full-screen dim may be reused from frame to frame, but only while it stays the
// same. The second frame changes just the item above, the third the one below; a stale copy would
// show dark red instead of dark green there.
TEST_P(SdlDrawTest, WhatIsBelowAFullScreenDimIsKeptUntilItChanges) {
  const DrawQuad dim = Plain({0, 0, 540, 960}, Color(0, 0, 0, 0.5f));
  const auto list = [&](Color below, Color above) {
    return BlueWith({Plain({0, 0, 200, 200}, below), dim, Plain({300, 300, 100, 100}, above)});
  };
  const struct {
    Color below, above;
    Rgba8 belowPixel, abovePixel;
  } frames[] = {
      {Color(1, 0, 0), Color(0, 1, 0), {128, 0, 0, 255}, {0, 255, 0, 255}},
      {Color(1, 0, 0), Color(1, 1, 1), {128, 0, 0, 255}, {255, 255, 255, 255}},  // kept below
      {Color(0, 1, 0), Color(1, 1, 1), {0, 128, 0, 255}, {255, 255, 255, 255}},  // made again
  };
  // The frames share one backend on purpose, so that whatever it kept from one frame is at hand in
  // the next.
  for (const auto& f : frames) {
    const Image image = DrawAndRead(list(f.below, f.above));
    EXPECT_TRUE(Near(image.At(10, 10), f.belowPixel));
    EXPECT_TRUE(Near(image.At(350, 350), f.abovePixel));
    EXPECT_TRUE(Near(image.At(500, 900), {0, 0, 128, 255}));  // the dimmed clear colour
  }
}

TEST_P(SdlDrawTest, RotationTurnsClockwiseAboutThePivot) {
  // A 200x20 bar centred at (270, 480), turned a quarter clockwise: it stands upright.
  DrawQuad bar = Plain({170, 470, 200, 20}, Color(1, 0, 0));
  // Turned about its middle, the bar covers columns 260 to 279 and rows 380 to 579. The two blue
  // probes lie where it was before the turn.
  bar.rotationDeg = 90;
  Image image = DrawAndRead(BlueWith({bar}));
  EXPECT_TRUE(Near(image.At(270, 400), kRed));
  EXPECT_TRUE(Near(image.At(270, 560), kRed));
  EXPECT_TRUE(Near(image.At(200, 480), kBlue));
  EXPECT_TRUE(Near(image.At(340, 480), kBlue));

  // About its left end instead: a quarter clockwise points it down from (170, 480).
  bar.pivot = {0, 0.5f};
  image = DrawAndRead(BlueWith({bar}));
  EXPECT_TRUE(Near(image.At(170, 600), kRed));
  EXPECT_TRUE(Near(image.At(170, 400), kBlue));
  EXPECT_TRUE(Near(image.At(300, 480), kBlue));
}

// One 4x2 picture is drawn in three ways: tinted, mirrored and in part. Each texel becomes 100x100
// pixels, so the probes lie well away from the border between white and black.
TEST_P(SdlDrawTest, TexturesAreModulatedAndFlipped) {
  // Left half white, right half black.
  Image picture(4, 2, {255, 255, 255, 255});
  for (int y = 0; y < 2; ++y) {
    picture.Set(2, y, {0, 0, 0, 255});
    picture.Set(3, y, {0, 0, 0, 255});
  }
  const std::shared_ptr<Texture> texture = Texture::FromImage("halves", picture);
  DrawQuad q;
  q.texture = texture;
  q.textureId = texture->id();
  q.src = {0, 0, 4, 2};
  q.dst = {0, 0, 400, 200};
  // The colour multiplies the texels: white becomes green, and black stays black.
  q.color = Color(0, 1, 0);
  DrawQuad flipped = q;
  flipped.dst = {0, 300, 400, 200};
  flipped.flipX = true;
  DrawQuad part = q;  // only the black half of the picture
  // The source rectangle is in texels; columns 2 and 3 are the black ones, stretched over the
  // whole width.
  part.src = {2, 0, 2, 2};
  part.dst = {0, 600, 400, 200};
  part.color = Color::White();

  const Image image = DrawAndRead(BlueWith({q, flipped, part}));
  EXPECT_TRUE(Near(image.At(50, 100), {0, 255, 0, 255}));  // white tinted green
  EXPECT_TRUE(Near(image.At(350, 100), kBlack));
  EXPECT_TRUE(Near(image.At(50, 400), kBlack));  // mirrored
  EXPECT_TRUE(Near(image.At(350, 400), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(image.At(50, 700), kBlack));
  EXPECT_TRUE(Near(image.At(350, 700), kBlack));
  // Three quads with the same texture share one cache entry.
  EXPECT_EQ(backend_->cache().textureCount(), 1u);
}

TEST_P(SdlDrawTest, TranslucentTexelsBlendOverTheBackground) {
  const std::shared_ptr<Texture> texture =
      Texture::FromImage("glass", Image(2, 2, {255, 0, 0, 128}));
  DrawQuad q;
  q.texture = texture;
  q.textureId = texture->id();
  q.src = {0, 0, 2, 2};
  q.dst = {0, 0, 100, 100};
  const Image image = DrawAndRead(BlueWith({q}));
  // An alpha of 128 of 255 is about one half: red 128, and 255 - 128 = 127 of the blue left.
  EXPECT_TRUE(Near(image.At(50, 50), {128, 0, 127, 255}));
}

// The fill is a fraction of the full circle, swept clockwise from startDeg, where 0 is 12 o'clock
// and 90 is 3 o'clock. The points are pixels that must be covered or left blue.
struct RadialCase {
  float fill;
  float startDeg;
  std::vector<std::pair<int, int>> shown;
  std::vector<std::pair<int, int>> hidden;
};

class SdlRadialTest : public DrawFixture,
                      public ::testing::WithParamInterface<std::tuple<bool, RadialCase>> {
 protected:
  void SetUp() override { Start(std::get<0>(GetParam())); }
};

// Quad (100, 100)-(300, 300), centre (200, 200). Points probed: top (200, 120), right (280, 200),
// bottom (200, 280), left (120, 200), and the corners' insides.
TEST_P(SdlRadialTest, ShowsTheSweptPartClockwiseFromTheStart) {
  const RadialCase& c = std::get<1>(GetParam());
  DrawQuad q = Plain({100, 100, 200, 200}, Color(1, 0, 0));
  q.radialFill = c.fill;
  q.radialStartDeg = c.startDeg;
  const Image image = DrawAndRead(BlueWith({q}));
  for (const auto& [x, y] : c.shown) EXPECT_TRUE(Near(image.At(x, y), kRed)) << x << "," << y;
  for (const auto& [x, y] : c.hidden) EXPECT_TRUE(Near(image.At(x, y), kBlue)) << x << "," << y;
}

// Combine pairs both targets with each of the four fills, eight tests in all. Three quarters from
// 90 degrees sweep 270 degrees to end at 12 o'clock, so only the top-right corner stays blue.
INSTANTIATE_TEST_SUITE_P(
    Fills, SdlRadialTest,
    ::testing::Combine(
        ::testing::Bool(),
        ::testing::Values(
            // Half from 12 o'clock: the right half.
            RadialCase{0.5f, 0, {{280, 200}, {250, 120}, {250, 280}}, {{120, 200}, {150, 150}}},
            // A quarter: the top-right corner only.
            RadialCase{0.25f, 0, {{280, 120}, {210, 130}}, {{280, 280}, {120, 120}, {190, 250}}},
            // Three quarters from 3 o'clock: all but the top-right.
            RadialCase{0.75f, 90, {{280, 280}, {120, 280}, {120, 120}}, {{280, 120}}},
            // Nothing.
            RadialCase{0, 0, {}, {{200, 150}, {150, 200}, {250, 250}}})));

TEST_P(SdlDrawTest, TextLinesAppearInsideTheirBoxAlignedAsAsked) {
  // Finds the first and last column with ink in rows y0 up to but not including y1. The blue
  // background has no red or green, so only the white text passes the test; without ink the result
  // is the image's width and -1.
  const auto inkColumns = [](const Image& image, int y0, int y1) {
    int minX = image.Width(), maxX = -1;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        const Rgba8 p = image.At(x, y);
        if (p.r > 128 && p.g > 128) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
      }
    }
    return std::pair{minX, maxX};
  };
  DrawText left;
  left.text = "Moves";
  left.dst = {20, 100, 500, 60};
  left.fontSize = 40;
  left.color = Color(1, 1, 1);
  // The first number aligns across, 0 for left and 1 for right; the second, 0.5, centres the line
  // in the box's height.
  left.alignment = {0, 0.5f};
  DrawText right = left;
  right.dst = {20, 300, 500, 60};
  right.alignment = {1, 0.5f};

  const Image image = DrawAndRead(BlueWith({left, right}));
  const auto [leftMin, leftMax] = inkColumns(image, 100, 160);
  const auto [rightMin, rightMax] = inkColumns(image, 300, 360);
  ASSERT_GE(leftMax, 0) << "no text drawn";
  ASSERT_GE(rightMax, 0) << "no text drawn";
  // Both boxes span columns 20 to 520. Ink must start or end near the matching edge, with a few
  // pixels allowed for the space around a letter.
  EXPECT_GE(leftMin, 20);
  EXPECT_LT(leftMin, 30);
  EXPECT_LE(rightMax, 520);
  EXPECT_GT(rightMax, 505);
  // Nothing outside the boxes.
  const auto [aboveMin, aboveMax] = inkColumns(image, 0, 95);
  const auto [betweenMin, betweenMax] = inkColumns(image, 165, 295);
  EXPECT_EQ(aboveMax, -1);
  EXPECT_EQ(betweenMax, -1);
}

TEST_P(SdlDrawTest, TextTakesItsColour) {
  DrawText t;
  t.text = "\xE2\x96\x88\xE2\x96\x88";  // full blocks: solid ink to sample
  t.dst = {0, 0, 540, 200};
  t.fontSize = 100;
  t.color = Color(1, 0, 0);
  const Image image = DrawAndRead(BlueWith({t}));
  // The middle of the 540x200 box lies inside the blocks; the wider tolerance of 8 allows for
  // small differences in the drawn glyphs.
  EXPECT_TRUE(Near(image.At(270, 100), kRed, 8));
}

// The colour is applied when a cached line is drawn, so a fading text does not need a new entry
// for every step of alpha.
TEST_P(SdlDrawTest, TextLinesAreCachedByTextSizeAndFaceNotColour) {
  DrawText t;
  t.text = "Undo";
  t.dst = {0, 0, 540, 100};
  t.fontSize = 40;
  for (float alpha : {1.0f, 0.8f, 0.6f, 0.4f}) {
    t.color = Color(1, 1, 1, alpha);
    backend_->Draw(BlueWith({t}));
  }
  EXPECT_EQ(backend_->cache().textCount(), 1u);
  DrawText bigger = t;
  bigger.fontSize = 50;
  DrawText bold = t;
  bold.bold = true;
  DrawText other = t;
  other.text = "Redo";
  // The unchanged line is found again, while a new size, the bold face and a new text add one
  // entry each: 1 + 3 = 4.
  backend_->Draw(BlueWith({t, bigger, bold, other}));
  EXPECT_EQ(backend_->cache().textCount(), 4u);
}

// The two kinds of entry go at different times: a texture at the next Draw after its last owner
// lets go, a text line only after it has been unused for a number of frames.
TEST_P(SdlDrawTest, UnusedTextAndDroppedTexturesAreReleased) {
  DrawText t;
  t.text = "Hint";
  t.dst = {0, 0, 540, 100};
  std::shared_ptr<Texture> texture = Texture::FromImage("short-lived", Image(2, 2, kRed));
  DrawQuad q;
  q.texture = texture;
  q.textureId = texture->id();
  q.src = {0, 0, 2, 2};
  q.dst = {0, 200, 50, 50};
  backend_->Draw(BlueWith({t, q}));
  EXPECT_EQ(backend_->cache().textCount(), 1u);
  EXPECT_EQ(backend_->cache().textureCount(), 1u);

  // The quad and the local pointer both own the texture, so both must let go; the cache's own
  // entry does not keep it alive.
  q.texture.reset();
  texture.reset();
  backend_->Draw(BlueWith({}));
  EXPECT_EQ(backend_->cache().textureCount(), 0u);
  // Text lines have no owner to watch, so only frames that do without them can release them; 200
  // are enough.
  for (int frame = 0; frame < 200; ++frame) backend_->Draw(BlueWith({}));
  EXPECT_EQ(backend_->cache().textCount(), 0u);
}

// A zero width, a negative height, an empty text and a font size far below one pixel must each be
// skipped, without an entry in the text cache.
TEST_P(SdlDrawTest, EmptyItemsDrawNothing) {
  DrawText empty;
  empty.dst = {0, 0, 100, 100};
  DrawText tiny;
  tiny.text = "x";
  tiny.fontSize = 0.2f;
  tiny.dst = {0, 0, 100, 100};
  const Image image = DrawAndRead(BlueWith({Plain({10, 10, 0, 50}, Color(1, 0, 0)),
                                            Plain({10, 10, 50, -5}, Color(1, 0, 0)), empty, tiny}));
  // The 120x120 area takes in the boxes of all four items. The assert stops at the first wrong
  // pixel instead of reporting thousands.
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 120; ++x) ASSERT_TRUE(Near(image.At(x, y), kBlue)) << x << "," << y;
  }
  EXPECT_EQ(backend_->cache().textCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, SdlDrawTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Offscreen" : "Window"; });

}  // namespace
}  // namespace engine
