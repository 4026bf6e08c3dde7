#include "engine/gfx/shapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/checkerboard.h"

namespace engine {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};

struct Probe {
  int x, y;
  int minAlpha, maxAlpha;  // inclusive
};

void ExpectAlpha(const Image& image, const std::vector<Probe>& probes, const std::string& what) {
  for (const Probe& p : probes) {
    const int a = image.At(p.x, p.y).a;
    EXPECT_GE(a, p.minAlpha) << what << " at " << p.x << "," << p.y;
    EXPECT_LE(a, p.maxAlpha) << what << " at " << p.x << "," << p.y;
  }
}

TEST(ShapesTest, CircleCoverageInsideOutsideAndAtTheEdge) {
  Image image(40, 40);
  FillCircle(image, {20.5f, 20.5f}, 10, Color(1, 0, 0, 1));
  EXPECT_EQ(image.At(20, 20), kRed);
  ExpectAlpha(image,
              {{28, 19, 255, 255},  // centre 8.1 from the middle
               {31, 20, 0, 0},      // centre 10.5 away: outside
               {30, 20, 127, 128},  // centre right on the edge: half covered
               {27, 27, 100, 200},  // diagonal, 9.9 away
               {0, 0, 0, 0}},
              "circle");
}

TEST(ShapesTest, RingIsHollow) {
  Image image(40, 40);
  DrawRing(image, {20, 20}, 10, 3, Color::White());
  ExpectAlpha(image, {{19, 19, 0, 0}, {28, 19, 255, 255}, {25, 19, 0, 0}, {30, 19, 0, 0}}, "ring");
}

TEST(ShapesTest, PanelFillBorderAndRoundCorners) {
  Image image(60, 40);
  const Color fill = Color::FromRgb8(10, 200, 30), border = Color::FromRgb8(200, 10, 10);
  DrawPanel(image, {10, 5, 40, 30}, {8, fill, 3, border});
  EXPECT_EQ(image.At(30, 20), Rgba8::From(fill));
  EXPECT_EQ(image.At(11, 20), Rgba8::From(border));  // within the 3 px border
  EXPECT_EQ(image.At(48, 20), Rgba8::From(border));
  ExpectAlpha(image,
              {{9, 20, 0, 0},       // left of the panel
               {50, 20, 0, 0},      // right of it
               {10, 5, 0, 0},       // the corner is cut round
               {12, 7, 100, 230},   // on the curve's edge
               {10, 20, 255, 255},  // straight edges stay whole pixels
               {30, 34, 255, 255},
               {30, 35, 0, 0}},
              "panel");
}

TEST(ShapesTest, StarPointsAndNotches) {
  Image image(100, 100);
  FillStar(image, {{50, 50}, 5, 15, 40, 0}, Color::White());
  ExpectAlpha(image,
              {{50, 50, 255, 255},
               {49, 12, 128, 255},  // just inside the top point
               {50, 8, 0, 0},       // beyond it
               {20, 20, 0, 0},      // between the top and upper-left points
               {50, 80, 0, 0}},     // between the two lower points
              "star");
}

TEST(ShapesTest, ArrowPointsRight) {
  Image image(120, 60);
  FillArrow(image, {{10, 30}, 100, 10, 30, 40}, Color::White());
  ExpectAlpha(image,
              {{12, 30, 255, 255},  // shaft
               {40, 22, 0, 0},      // beside the shaft
               {40, 36, 0, 0},
               {82, 14, 255, 255},   // wide head behind the tip
               {105, 29, 200, 255},  // near the tip
               {112, 30, 0, 0},      // past the tip
               {8, 30, 0, 0}},       // behind the tail
              "arrow");
}

TEST(ShapesTest, CheckMarkStaysInItsBox) {
  Image image(60, 60);
  DrawCheckMark(image, {{30, 30}, 40, 6}, Color::White());
  EXPECT_FALSE(image.InkBounds().IsEmpty());
  const PixelRect ink = image.InkBounds();
  EXPECT_GE(ink.x, 9);
  EXPECT_GE(ink.y, 9);
  EXPECT_LE(ink.x + ink.width, 51);
  EXPECT_LE(ink.y + ink.height, 51);
}

TEST(CheckerboardTest, AlternatesFromTopLeft) {
  CheckerboardStyle style;
  style.cellSize = 10;
  style.first = Color::FromRgb8(240, 220, 180);
  style.second = Color::FromRgb8(120, 80, 50);
  const Image board = MakeCheckerboard(style);
  ASSERT_EQ(board.Width(), 40);  // four cells a side unless told otherwise
  ASSERT_EQ(board.Height(), 40);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const Color expected = (row + column) % 2 == 0 ? style.first : style.second;
      EXPECT_EQ(board.At(column * 10 + 5, row * 10 + 5), Rgba8::From(expected))
          << column << "," << row;
    }
  }
  // Square corners: the corner pixels are whole.
  EXPECT_EQ(board.At(0, 0), Rgba8::From(style.first));
  EXPECT_EQ(board.At(39, 0), Rgba8::From(style.second));
}

TEST(CheckerboardTest, RoundCornersAndFrame) {
  CheckerboardStyle style;
  style.cellSize = 20;
  style.frameWidth = 4;
  style.frame = Color::FromRgb8(30, 30, 30);
  style.cornerRadius = 10;
  const Image board = MakeCheckerboard(style);
  ASSERT_EQ(board.Width(), 88);
  EXPECT_EQ(board.At(0, 0).a, 0);
  EXPECT_EQ(board.At(87, 87).a, 0);
  EXPECT_EQ(board.At(44, 1), Rgba8::From(style.frame));
  EXPECT_EQ(board.At(14, 14), Rgba8::From(style.first));
  EXPECT_EQ(board.At(34, 14), Rgba8::From(style.second));
}

}  // namespace
}  // namespace engine
