/*
 * Checks how a canvas maps its units to window pixels, first for several window shapes and then
 * through point conversion and an anchored element. The scale follows from the window and a 1080 x
 * 1920 reference, and element rectangles come out in screen pixels.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui_test {
namespace {

struct WindowCase {
  int width, height;
  float scale;
  Vec2 canvasSize;  // canvas units
};

TEST(CanvasScale, FitsThePortraitReferenceInsideTheWindow) {
  // The scale is the smaller of width / 1080 and height / 1920, and the canvas size is the window
  // divided by it. For 1920 x 1080 that is min(1.778, 0.5625), and 1920 / 0.5625 gives 3413.333.
  const WindowCase cases[] = {
      {1080, 1920, 1.0f, {1080, 1920}},          // the reference itself
      {540, 960, 0.5f, {1080, 1920}},            // same shape, half size
      {1080, 2400, 1.0f, {1080, 2400}},          // taller phone: extra height
      {1920, 1080, 0.5625f, {3413.333f, 1920}},  // landscape window: bars at the sides
      {800, 1920, 800.0f / 1080, {1080, 2592}},  // narrow window: width decides
      {2160, 3840, 2.0f, {1080, 1920}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    HeadlessRuntime runtime(1.0f / 60, c.width, c.height);
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 1e-2f);
    ExpectRectNear(canvas->rectTransform()->WorldRect(),
                   {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}, 1e-2f);
  }
}

TEST(CanvasScale, DegenerateSizesStayFinite) {
  // A zero window or reference side falls back to scale 1, which avoids dividing by zero.
  EXPECT_EQ(Canvas::ScaleFactorFor({0, 0}, {1080, 1920}), 1.0f);
  EXPECT_EQ(Canvas::ScaleFactorFor({500, 500}, {0, 1920}), 1.0f);
}

class CanvasTest : public UiTest {
 protected:
  // Half the reference size, so one canvas unit is half a pixel.
  CanvasTest() : UiTest(540, 960) {}
};

TEST_F(CanvasTest, ScreenAndCanvasPointsConvert) {
  EXPECT_EQ(canvas_->ScreenToCanvasPoint({270, 480}), Vec2(540, 960));
  EXPECT_EQ(canvas_->CanvasToScreenPoint({1080, 1920}), Vec2(540, 960));
}

TEST_F(CanvasTest, ElementsScaleWithTheWindow) {
  RectTransform* corner = Element("Corner", {100, 100});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  // 100 units are 50 pixels here, measured back from the top right corner: 540 - 50 and 960 - 50.
  ExpectRectNear(corner->WorldRect(), {490, 910, 50, 50});

  runtime_.engine().SetScreenSize(1080, 2400);  // a resize shows at the next read
  ExpectRectNear(corner->WorldRect(), {980, 2300, 100, 100});
}

}  // namespace
}  // namespace engine::ui_test
