/*
 * Checks the two halves of letterboxing: fitting a 9:16 portrait viewport into a window, and
 * turning a window position into a screen position inside that viewport. Both run as tables of
 * cases, one gtest instance per row, on plain values without a window. The viewport rows give the
 * exact rectangle, bars included; the position rows feed such a rectangle into WindowMapping.
 */
#include "engine/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct LetterboxCase {
  int windowWidth, windowHeight;
  PixelRect expected;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, FitsTheLargestPortraitAreaCentred) {
  const LetterboxCase& c = GetParam();
  EXPECT_EQ(LetterboxViewport(c.windowWidth, c.windowHeight), c.expected);
}

// Fractions are cut off, both in the size and in the centring: 1920x1080 gives 1080 * 9 / 16 =
// 607.5, so 607, and x = (1920 - 607) / 2 = 656. A side that would be cut to 0 is raised to 1, as
// in 100x1. A window side of zero or less gives the default, empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    WindowSizes, LetterboxTest,
    ::testing::Values(LetterboxCase{540, 960, {0, 0, 540, 960}},       // exact
                      LetterboxCase{1080, 1920, {0, 0, 1080, 1920}},   // exact, larger
                      LetterboxCase{1920, 1080, {656, 0, 607, 1080}},  // landscape: side bars
                      LetterboxCase{800, 960, {130, 0, 540, 960}},     // wide: side bars
                      LetterboxCase{540, 1200, {0, 120, 540, 960}},    // tall: top and bottom bars
                      LetterboxCase{541, 960, {0, 0, 540, 960}},       // odd pixel left over
                      LetterboxCase{100, 100, {22, 0, 56, 100}},       // square
                      LetterboxCase{100, 1, {49, 0, 1, 1}},            // a sliver keeps a pixel
                      LetterboxCase{1, 1, {0, 0, 1, 1}},               // tiny but not empty
                      LetterboxCase{0, 960, {}},                       // empty window
                      LetterboxCase{540, -5, {}}));

TEST(LetterboxTest, ViewportKeepsTheAspectWithinOnePixel) {
  for (const auto& [w, h] : {std::pair{1366, 768}, {2560, 1440}, {720, 1560}, {3000, 4000}}) {
    const PixelRect v = LetterboxViewport(w, h);
    EXPECT_TRUE(v.width == w || v.height == h) << w << "x" << h;
    EXPECT_LE(v.x + v.width, w);
    EXPECT_LE(v.y + v.height, h);
    // Cutting off less than one pixel of width shifts width * 16 by less than 16, hence the
    // tolerance.
    EXPECT_NEAR(static_cast<double>(v.width) * 16, static_cast<double>(v.height) * 9, 16.0)
        << w << "x" << h;
  }
}

// The viewport is in pixels, but the window position is in window points, so pixelsPerPoint is
// applied before the viewport's offset.
struct ToScreenCase {
  PixelRect viewport;
  Vec2 pixelsPerPoint;
  Vec2 window;
  Vec2 expected;
};

class WindowToScreenTest : public ::testing::TestWithParam<ToScreenCase> {};

TEST_P(WindowToScreenTest, MovesIntoTheViewportAndFlipsY) {
  const ToScreenCase& c = GetParam();
  const WindowMapping mapping{c.viewport, c.pixelsPerPoint};
  const Vec2 screen = mapping.ToScreen(c.window);
  EXPECT_FLOAT_EQ(screen.x, c.expected.x);
  EXPECT_FLOAT_EQ(screen.y, c.expected.y);
}

// With y up, y = viewport.y + height - window.y * scale: 120 + 960 - 1080 = 0. Positions on a bar
// are not clamped, so x = 10 becomes 10 - 130 = -120.
INSTANTIATE_TEST_SUITE_P(Positions, WindowToScreenTest,
                         ::testing::Values(
                             // Whole window: top-left becomes (0, height).
                             ToScreenCase{{0, 0, 540, 960}, {1, 1}, {0, 0}, {0, 960}},
                             ToScreenCase{{0, 0, 540, 960}, {1, 1}, {540, 960}, {540, 0}},
                             ToScreenCase{{0, 0, 540, 960}, {1, 1}, {100, 200}, {100, 760}},
                             // Side bars: x shifts by the bar.
                             ToScreenCase{{130, 0, 540, 960}, {1, 1}, {130, 960}, {0, 0}},
                             ToScreenCase{{130, 0, 540, 960}, {1, 1}, {10, 480}, {-120, 480}},
                             // Top and bottom bars: y measured from the viewport's bottom edge.
                             ToScreenCase{{0, 120, 540, 960}, {1, 1}, {0, 1080}, {0, 0}},
                             ToScreenCase{{0, 120, 540, 960}, {1, 1}, {0, 120}, {0, 960}},
                             // High-density: two pixels per window point.
                             ToScreenCase{{0, 0, 1080, 1920}, {2, 2}, {270, 480}, {540, 960}}));

}  // namespace
}  // namespace engine
