/*
 * Checks how an image turns its rectangle, sprite and fill settings into a quad for the draw list.
 * Most tests call MakeQuad directly and compare the quad's fields; the last one runs whole frames
 * and reads the list that was drawn. Elements are laid out with y pointing up, while quads have y
 * pointing down from the top-left, so the expected y values and rotations are flipped.
 */
#include "engine/ui/ui_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "engine/render2d/draw_list.h"
#include "engine/render2d/texture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui_test {
namespace {

using UIImageTest = UiTest;

TEST_F(UIImageTest, FillAmountIsClamped) {
  UIImage* image = ImageElement(canvasObject_, "Image", {100, 100});
  const struct {
    float in, out;
  } cases[] = {{0.3f, 0.3f},
               {-0.5f, 0},
               {1.5f, 1},
               {0, 0},
               {1, 1},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {std::numeric_limits<float>::infinity(), 1}};
  // NaN needs care of its own: comparisons with it are false, so a plain min/max clamp can let it
  // through.
  for (const auto& c : cases) {
    image->SetFillAmount(c.in);
    EXPECT_EQ(image->fillAmount(), c.out) << c.in;
  }
}

TEST_F(UIImageTest, QuadCoversTheRectInTopLeftScreenPixels) {
  UIImage* image = ImageElement(canvasObject_, "Image", {200, 100}, {0, 500});
  image->color = {1, 0, 0, 0.5f};
  DrawQuad quad;
  ASSERT_TRUE(image->MakeQuad(quad, 1, 1920));
  // The pivot is at y 960 + 500 = 1460, so the top edge is at 1510 and lies 410 pixels below the
  // top of the screen.
  ExpectRectNear(quad.dst, {440, 1920 - 1510, 200, 100});
  EXPECT_EQ(quad.textureId, 0u);  // no sprite: a plain colour
  EXPECT_EQ(quad.color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(quad.radialFill, 1);
}

TEST_F(UIImageTest, HorizontalFillShowsTheLeftPart) {
  UIImage* image = ImageElement(canvasObject_, "Image", {200, 100});
  image->sprite = MakeSprite(Texture::FromImage("bar", Image(64, 8)));
  image->fillMethod = UIImage::FillMethod::Horizontal;
  image->SetFillAmount(0.25f);
  DrawQuad quad;
  ASSERT_TRUE(image->MakeQuad(quad, 1, 1920));
  // A quarter is cut from both rects alike, 50 of 200 pixels and 16 of 64 texels, so the picture
  // is cropped and not squeezed.
  ExpectRectNear(quad.dst, {440, 910, 50, 100});
  ExpectRectNear(quad.src, {0, 0, 16, 8});
  EXPECT_EQ(quad.textureId, image->sprite->texture->id());
  image->SetFillAmount(0);
  // An empty fill gives no quad, and callers must check the result before they use the quad.
  EXPECT_FALSE(image->MakeQuad(quad, 1, 1920));
}

TEST_F(UIImageTest, RadialFillSweepsFromTwelveOClock) {
  UIImage* image = ImageElement(canvasObject_, "Image", {100, 100});
  image->fillMethod = UIImage::FillMethod::Radial360;
  image->SetFillAmount(0.6f);
  DrawQuad quad;
  ASSERT_TRUE(image->MakeQuad(quad, 1, 1920));
  // Unlike the horizontal fill, the radial one keeps the whole rect and passes the fraction on in
  // the quad.
  ExpectRectNear(quad.dst, {490, 910, 100, 100});
  EXPECT_FLOAT_EQ(quad.radialFill, 0.6f);
  EXPECT_EQ(quad.radialStartDeg, 0);
}

TEST_F(UIImageTest, PreserveAspectFitsTheSpriteCentred) {
  UIImage* image = ImageElement(canvasObject_, "Image", {400, 100});
  image->sprite = MakeSprite(Texture::FromImage("square", Image(32, 32)));
  image->preserveAspect = true;
  // The square sprite takes the shorter side of the box, 100 in both shapes, centred on the pivot.
  ExpectRectNear(image->PictureRect(), {-50, -50, 100, 100});
  image->rectTransform()->SetSizeDelta({100, 400});
  ExpectRectNear(image->PictureRect(), {-50, -50, 100, 100});
  image->preserveAspect = false;
  ExpectRectNear(image->PictureRect(), {-50, -200, 100, 400});
}

TEST_F(UIImageTest, RotationAndScaleReachTheQuad) {
  UIImage* image = ImageElement(canvasObject_, "Image", {100, 50});
  image->rectTransform()->SetPivot({0, 0});
  image->transform().SetLocalEulerZ(90);
  image->transform().SetLocalScale({2, 2, 1});
  DrawQuad quad;
  ASSERT_TRUE(image->MakeQuad(quad, 1, 1920));
  // The pivot (bottom-left corner) stays at the screen centre; the quad turns about it.
  ExpectRectNear(quad.dst, {540, 960 - 100, 200, 100});
  // dst is the unrotated rect, with rotation kept apart. With y pointing down, the bottom-left
  // pivot (0, 0) becomes (0, 1) and the turn of 90 degrees becomes -90.
  EXPECT_EQ(quad.pivot, Vec2(0, 1));
  EXPECT_FLOAT_EQ(quad.rotationDeg, -90);
}

TEST_F(UIImageTest, CanvasDrawsAfterTheWorldInHierarchyOrder) {
  UIImage* back = ImageElement(canvasObject_, "Back", {100, 100});
  UIImage* child = ImageElement(back->gameObject(), "Child", {10, 10});
  UIImage* front = ImageElement(canvasObject_, "Front", {100, 100});
  // The distinct colours identify the quads: a parent comes before its children, and a later
  // sibling after the whole subtree.
  back->color = {1, 0, 0, 1};
  child->color = {0, 1, 0, 1};
  front->color = {0, 0, 1, 1};
  runtime_.Frame();
  const DrawList& list = LastDrawList();
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(std::get<DrawQuad>(list.items[0]).color, back->color);
  EXPECT_EQ(std::get<DrawQuad>(list.items[1]).color, child->color);
  EXPECT_EQ(std::get<DrawQuad>(list.items[2]).color, front->color);

  // Disabled images, inactive objects and transparent colours draw nothing.
  child->set_enabled(false);
  front->gameObject()->SetActive(false);
  back->color.a = 0;
  runtime_.Frame();
  EXPECT_TRUE(LastDrawList().items.empty());
}

}  // namespace
}  // namespace engine::ui_test
