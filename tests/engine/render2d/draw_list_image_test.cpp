/*
 * Draws small lists of quads and text into an image on the CPU and compares single pixels. The
 * helpers build a texture with four different colours and a quad that shows it whole, so a wrong
 * turn, mirror or crop shows up as a colour in the wrong corner. Later items are drawn over
 * earlier ones, starting from the clear colour. Rows count downwards from the top.
 */
#include "engine/render2d/draw_list_image.h"

#include <gtest/gtest.h>

#include "engine/render2d/texture.h"

namespace engine {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kNone{0, 0, 0, 0};

// 2 x 2: red, green on top; blue, white below.
std::shared_ptr<Texture> Quadrants() {
  Image img(2, 2);
  img.Set(0, 0, kRed);
  img.Set(1, 0, kGreen);
  img.Set(0, 1, kBlue);
  img.Set(1, 1, kWhite);
  return Texture::FromImage("quadrants", img);
}

// A null texture gives id 0 and an empty source, for a quad in plain colour.
DrawQuad Quad(std::shared_ptr<Texture> tex, Rect dst) {
  DrawQuad q;
  q.textureId = tex ? tex->id() : 0;
  // Reads the size before the move below, which leaves `tex` empty.
  q.src = tex ? Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())}
              : Rect{};
  q.texture = std::move(tex);
  q.dst = dst;
  return q;
}

// The pixel at the centre of each 2 x 2 block of a 4 x 4 picture: top-left, top-right,
// bottom-left, bottom-right.
struct Corners {
  Rgba8 tl, tr, bl, br;
};

// Reads the outermost pixels, so the image must be 4 x 4.
void ExpectCorners(const Image& img, Corners c) {
  EXPECT_EQ(img.At(0, 0), c.tl);
  EXPECT_EQ(img.At(3, 0), c.tr);
  EXPECT_EQ(img.At(0, 3), c.bl);
  EXPECT_EQ(img.At(3, 3), c.br);
}

struct TransformCase {
  const char* label;
  float rotation;
  bool flipX, flipY;
  Corners expected;
};

TEST(Render2dRasteriser, PlacesTurnsAndMirrorsQuads) {
  // A clockwise quarter turn brings the bottom-left texel to the top-left, so blue stands where
  // red was. The four colours differ, so no two of these cases could be mistaken for each other.
  const TransformCase cases[] = {
      {"plain", 0, false, false, {kRed, kGreen, kBlue, kWhite}},
      {"quarter turn clockwise", 90, false, false, {kBlue, kRed, kWhite, kGreen}},
      {"quarter turn back", -90, false, false, {kGreen, kWhite, kRed, kBlue}},
      {"half turn", 180, false, false, {kWhite, kBlue, kGreen, kRed}},
      {"flipX", 0, true, false, {kGreen, kRed, kWhite, kBlue}},
      {"flipY", 0, false, true, {kBlue, kWhite, kRed, kGreen}},
  };
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.label);
    DrawList list;
    list.clear = Color::Clear();
    // Each texel covers 2 x 2 pixels, so a corner pixel shows exactly one of them.
    DrawQuad q = Quad(Quadrants(), {0, 0, 4, 4});
    q.rotationDeg = c.rotation;
    q.flipX = c.flipX;
    q.flipY = c.flipY;
    list.items.emplace_back(q);
    ExpectCorners(RenderDrawListToImage(list, 4, 4, TextureFilter::Nearest), c.expected);
  }
}

TEST(Render2dRasteriser, ClearsThenBlendsInOrderWithTint) {
  DrawList list;
  list.clear = {0, 0, 1, 1};
  DrawQuad plain = Quad(nullptr, {0, 0, 2, 4});  // no texture: the colour itself
  plain.color = {1, 0, 0, 0.5f};
  list.items.emplace_back(plain);
  DrawQuad tinted = Quad(Quadrants(), {0, 0, 4, 4});
  tinted.src = {1, 1, 1, 1};  // the white texel only
  // The tint multiplies the texel: white times green is green.
  tinted.color = {0, 1, 0, 1};
  // Only the last column is covered, which leaves column 2 to the clear colour.
  tinted.dst = {3, 0, 1, 4};
  list.items.emplace_back(tinted);
  const Image img = RenderDrawListToImage(list, 4, 4, TextureFilter::Nearest);
  const Rgba8 mix = img.At(1, 2);
  // Red at half opacity over opaque blue gives 0.5 * 255, about 128, in both channels, and the
  // result stays opaque.
  EXPECT_NEAR(mix.r, 128, 1);
  EXPECT_EQ(mix.g, 0);
  EXPECT_NEAR(mix.b, 128, 1);
  EXPECT_EQ(mix.a, 255);
  EXPECT_EQ(img.At(2, 2), kBlue);
  EXPECT_EQ(img.At(3, 1), kGreen);
}

TEST(Render2dRasteriser, QuadsClipAtTheEdges) {
  DrawList list;
  list.clear = Color::Clear();
  // The quad spans -2 to 2 on both axes, so its white texel lands on pixels 0 and 1, and pixel (2,
  // 2) is already outside.
  list.items.emplace_back(Quad(Quadrants(), {-2, -2, 4, 4}));  // only its white quarter shows
  const Image img = RenderDrawListToImage(list, 4, 4, TextureFilter::Nearest);
  EXPECT_EQ(img.At(0, 0), kWhite);
  EXPECT_EQ(img.At(1, 1), kWhite);
  EXPECT_EQ(img.At(2, 2), kNone);
}

TEST(Render2dRasteriser, RadialFillSweepsClockwiseFromItsStart) {
  struct Case {
    float fill, startDeg;
    Corners expected;
  };
  // Angle 0 points up. A quarter from there fills the top-right, a half the whole right side, and
  // three quarters add the bottom-left. Starting at 180 degrees, a quarter fills the bottom-left.
  const Case cases[] = {
      {1, 0, {kWhite, kWhite, kWhite, kWhite}},    {0.25f, 0, {kNone, kWhite, kNone, kNone}},
      {0.5f, 0, {kNone, kWhite, kNone, kWhite}},   {0.75f, 0, {kNone, kWhite, kWhite, kWhite}},
      {0.25f, 180, {kNone, kNone, kWhite, kNone}}, {0, 0, {kNone, kNone, kNone, kNone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    DrawList list;
    list.clear = Color::Clear();
    DrawQuad q = Quad(nullptr, {0, 0, 4, 4});
    q.radialFill = c.fill;
    q.radialStartDeg = c.startDeg;
    list.items.emplace_back(q);
    ExpectCorners(RenderDrawListToImage(list, 4, 4), c.expected);
  }
}

TEST(Render2dRasteriser, BilinearBlendsNeighboursWithoutDarkFringes) {
  Image ramp(2, 1);
  ramp.Set(0, 0, {0, 0, 0, 255});
  ramp.Set(1, 0, kWhite);
  DrawList list;
  // Four pixels over two texels: the pixel centres lie at 0.25, 0.75, 1.25 and 1.75, the texel
  // centres at 0.5 and 1.5. The share of white is therefore 0, 1/4, 3/4 and 1, which gives 0, 64,
  // 191 and 255.
  list.items.emplace_back(Quad(Texture::FromImage("ramp", ramp), {0, 0, 4, 1}));
  const Image smooth = RenderDrawListToImage(list, 4, 1, TextureFilter::Bilinear);
  EXPECT_EQ(smooth.At(0, 0).r, 0);
  EXPECT_NEAR(smooth.At(1, 0).r, 64, 1);
  EXPECT_NEAR(smooth.At(2, 0).r, 191, 1);
  EXPECT_EQ(smooth.At(3, 0).r, 255);
  const Image sharp = RenderDrawListToImage(list, 4, 1, TextureFilter::Nearest);
  EXPECT_EQ(sharp.At(1, 0).r, 0);
  EXPECT_EQ(sharp.At(2, 0).r, 255);

  // Red next to transparent black, over white: the edge fades out but stays red.
  Image edge(2, 1);
  edge.Set(0, 0, kRed);
  DrawList over;
  over.clear = Color::White();
  over.items.emplace_back(Quad(Texture::FromImage("edge", edge), {0, 0, 4, 1}));
  // Pixel 2 takes a quarter of the red texel. Weighted by alpha, the colour stays pure red and the
  // white behind fills the rest, so red remains 255. Blending the colours without alpha would mix
  // in the black and darken it.
  const Rgba8 fringe = RenderDrawListToImage(over, 4, 1, TextureFilter::Bilinear).At(2, 0);
  EXPECT_EQ(fringe.r, 255);
  EXPECT_GT(fringe.g, 0);
  EXPECT_LT(fringe.g, 255);
}

TEST(Render2dRasteriser, TextIsWrittenInsideItsBox) {
  DrawList list;
  list.clear = Color::Black();
  DrawText t;
  t.text = "Hi";
  t.dst = {0, 0, 200, 60};
  t.fontSize = 40;
  t.color = Color::White();
  t.alignment = {0, 0};
  list.items.emplace_back(t);
  // The image is larger than the text box, so pixels written outside the box can be seen and
  // counted.
  const Image img = RenderDrawListToImage(list, 400, 100);
  int lit = 0, outside = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 400; ++x) {
      // White text on black: a red value above 0 means that the text touched the pixel.
      if (img.At(x, y).r == 0) continue;
      ++lit;
      if (x >= 200 || y >= 60) ++outside;
    }
  }
  // Without a minimum of lit pixels, an empty picture would pass the check below.
  EXPECT_GT(lit, 50);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace engine
