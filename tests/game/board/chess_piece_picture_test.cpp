#include "board/chess_piece_picture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "engine/gfx/silhouette.h"

namespace lastpiece {
namespace {

using engine::Color;
using engine::DeriveOutline;
using engine::FontLibrary;
using engine::Image;
using engine::PixelRect;
using engine::Rgba8;

constexpr int kSize = 128;

class ChessPiecePictureTest : public testing::TestWithParam<std::tuple<ChessPieceType, bool>> {
 protected:
  static void SetUpTestSuite() { fonts_ = new FontLibrary(*FontLibrary::Open(DefaultPath())); }
  static void TearDownTestSuite() {
    delete fonts_;
    fonts_ = nullptr;
  }
  static std::filesystem::path DefaultPath() { return PieceFontPath(); }
  static FontLibrary* fonts_;
};

FontLibrary* ChessPiecePictureTest::fonts_ = nullptr;

// Pixels the outside cannot reach without crossing ink: transparent ones there are holes.
int CountHoles(const Image& image) {
  const int w = image.Width(), h = image.Height();
  std::vector<bool> outside(static_cast<std::size_t>(w) * h, false);
  std::vector<std::pair<int, int>> stack;
  const auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const std::size_t i = static_cast<std::size_t>(y) * w + x;
    if (outside[i] || image.At(x, y).a >= 128) return;
    outside[i] = true;
    stack.emplace_back(x, y);
  };
  for (int x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
  for (int y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
  }
  int holes = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!outside[static_cast<std::size_t>(y) * w + x] && image.At(x, y).a < 128) ++holes;
    }
  }
  return holes;
}

TEST_P(ChessPiecePictureTest, IsCentredSolidAndInBothColours) {
  const auto [type, black] = GetParam();
  const Image piece = RenderChessPiece(*fonts_, type, black, kSize);
  ASSERT_EQ(piece.Width(), kSize);
  ASSERT_EQ(piece.Height(), kSize);
  const PixelRect ink = piece.InkBounds();
  ASSERT_FALSE(ink.IsEmpty());

  // Centred, with room round it for an outline and a shadow.
  EXPECT_NEAR(ink.x + ink.width / 2.0, kSize / 2.0, 1.0);
  EXPECT_NEAR(ink.y + ink.height / 2.0, kSize / 2.0, 1.0);
  EXPECT_LE(ink.height, kSize * 0.83);
  EXPECT_GE(ink.height, kSize * 0.55);
  EXPECT_GE(ink.x, kSize / 20);
  EXPECT_GE(ink.y, kSize / 20);

  // The square under a piece never shows through its body.
  EXPECT_EQ(CountHoles(piece), 0);

  // Both the fill and the line colour take a real share of the picture.
  const ChessPieceColors colors = DefaultChessPieceColors(black);
  int fill = 0, lines = 0;
  for (const Rgba8& p : piece.Pixels()) {
    if (p.a < 255) continue;
    if (p == Rgba8::From(colors.fill)) ++fill;
    if (p == Rgba8::From(colors.lines)) ++lines;
  }
  EXPECT_GT(fill, ink.width * ink.height / 10);
  EXPECT_GT(lines, ink.width * ink.height / 20);

  // The derived outline hugs the piece without covering it, and fits in the picture.
  const Image ring = DeriveOutline(piece, 4, Color::White());
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (piece.At(x, y).a == 255) {
        ASSERT_EQ(ring.At(x, y).a, 0) << x << "," << y;
      }
    }
  }
  // Its reach is measured from the half-opaque edge, so the faintest ink may lie a pixel off.
  const PixelRect around = ring.InkBounds();
  EXPECT_NEAR(around.x, ink.x - 4, 1);
  EXPECT_NEAR(around.y, ink.y - 4, 1);
  EXPECT_NEAR(around.x + around.width, ink.x + ink.width + 4, 1);
  EXPECT_NEAR(around.y + around.height, ink.y + ink.height + 4, 1);
}

INSTANTIATE_TEST_SUITE_P(
    AllPieces, ChessPiecePictureTest,
    testing::Combine(testing::Values(ChessPieceType::King, ChessPieceType::Queen,
                                     ChessPieceType::Rook, ChessPieceType::Bishop,
                                     ChessPieceType::Knight, ChessPieceType::Pawn),
                     testing::Bool()));

int InkArea(const Image& piece) {
  int area = 0;
  for (const Rgba8& p : piece.Pixels()) area += p.a >= 128;
  return area;
}

// The tallest kind fills four fifths of the picture and the pawn takes the least room, so that a
// bishop never passes for a pawn by its size.
TEST(ChessPieceSetTest, TallestFillsFourFifthsAndThePawnIsSmallest) {
  std::optional<FontLibrary> fonts = FontLibrary::Open(PieceFontPath());
  ASSERT_TRUE(fonts);
  int tallest = 0;
  std::vector<int> areas;
  for (int t = 0; t < 6; ++t) {
    const Image piece = RenderChessPiece(*fonts, static_cast<ChessPieceType>(t), false, kSize);
    tallest = std::max(tallest, piece.InkBounds().height);
    areas.push_back(InkArea(piece));
  }
  EXPECT_NEAR(tallest, kSize * 0.8, kSize * 0.03);
  const int pawn = areas[static_cast<int>(ChessPieceType::Pawn)];
  for (int t = 0; t < 6; ++t) {
    if (t == static_cast<int>(ChessPieceType::Pawn)) continue;
    EXPECT_GT(areas[t], pawn * 1.15) << t;
  }
}

// At 40 px, the smallest cell a phone shows, any two kinds differ in a good share of their
// silhouette, not only in small inner details.
TEST(ChessPieceSetTest, SilhouettesDifferAtFortyPixels) {
  constexpr int kSmall = 40;
  std::optional<FontLibrary> fonts = FontLibrary::Open(PieceFontPath());
  ASSERT_TRUE(fonts);
  std::vector<Image> pieces;
  for (int t = 0; t < 6; ++t) {
    pieces.push_back(RenderChessPiece(*fonts, static_cast<ChessPieceType>(t), false, kSmall));
  }
  for (int a = 0; a < 6; ++a) {
    for (int b = a + 1; b < 6; ++b) {
      int differing = 0, inked = 0;
      for (int y = 0; y < kSmall; ++y) {
        for (int x = 0; x < kSmall; ++x) {
          const bool inA = pieces[a].At(x, y).a >= 128, inB = pieces[b].At(x, y).a >= 128;
          differing += inA != inB;
          inked += inA || inB;
        }
      }
      EXPECT_GT(differing, inked / 5) << a << " and " << b;
    }
  }
}

TEST(ChessPieceColorsTest, WhiteIsLightAndBlackIsDark) {
  const auto luma = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
  const ChessPieceColors white = DefaultChessPieceColors(false);
  const ChessPieceColors black = DefaultChessPieceColors(true);
  EXPECT_GT(luma(white.fill), 0.8f);
  EXPECT_LT(luma(white.lines), 0.2f);
  EXPECT_LT(luma(black.fill), 0.2f);
  EXPECT_GT(luma(black.lines), 0.7f);
}

TEST(ChessPieceOtherTest, EveryTypeLooksDifferentAndBadSizesGiveNothing) {
  std::optional<FontLibrary> fonts = FontLibrary::Open(PieceFontPath());
  ASSERT_TRUE(fonts);
  // Compared pair by pair: a std::set of the alpha vectors trips a false -Wstringop-overread
  // in g++ 12's inlined memcmp at -O2.
  std::vector<std::vector<std::uint8_t>> alphas;
  for (int t = 0; t < 6; ++t) {
    const Image piece = RenderChessPiece(*fonts, static_cast<ChessPieceType>(t), false, 64);
    std::vector<std::uint8_t>& alpha = alphas.emplace_back();
    for (const Rgba8& p : piece.Pixels()) alpha.push_back(p.a);
  }
  for (std::size_t a = 0; a < alphas.size(); ++a) {
    for (std::size_t b = a + 1; b < alphas.size(); ++b) {
      EXPECT_NE(alphas[a], alphas[b]) << "piece types " << a << " and " << b;
    }
  }
  EXPECT_TRUE(RenderChessPiece(*fonts, ChessPieceType::King, false, 0).IsEmpty());
  EXPECT_FALSE(RenderChessPiece(*fonts, ChessPieceType::Pawn, true, 16).InkBounds().IsEmpty());
}

}  // namespace
}  // namespace lastpiece
