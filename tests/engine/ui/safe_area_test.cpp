/*
 * Checks that a safe area becomes anchors as fractions of the screen, that a panel carrying the
 * component follows a screen resize, and that the back key reports only the frame of the press.
 */
#include "engine/ui/safe_area.h"

#include <gtest/gtest.h>

#include "engine/ui/back_key.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui_test {
namespace {

TEST(SafeAreaAnchors, FractionsOfTheScreen) {
  Vec2 lo, hi;
  // The area starts at y 100 and ends at 2300 of 2400, hence 0.0417 and 0.9583.
  SafeArea::AnchorsFor({0, 100, 1080, 2200}, {1080, 2400}, lo, hi);
  EXPECT_NEAR(lo.x, 0, 1e-4f);
  EXPECT_NEAR(lo.y, 0.0417f, 1e-4f);
  EXPECT_NEAR(hi.x, 1, 1e-4f);
  EXPECT_NEAR(hi.y, 0.9583f, 1e-4f);
  SafeArea::AnchorsFor({0, 0, 0, 0}, {0, 0}, lo, hi);  // no screen: the whole parent
  EXPECT_EQ(lo, Vec2(0, 0));
  EXPECT_EQ(hi, Vec2(1, 1));
}

using SafeAreaTest = UiTest;

TEST_F(SafeAreaTest, PanelCoversTheSafeAreaAndRefitsOnResize) {
  RectTransform* panel = Element("Panel", {0, 0});
  panel->gameObject()->AddComponent<SafeArea>();
  ExpectRectNear(panel->WorldRect(), {0, 0, 1080, 1920});
  runtime_.engine().SetScreenSize(1200, 1600);
  // The new size reaches the panel when a frame runs. WorldRect is in screen pixels, so the full
  // screen is expected whatever the canvas scale is.
  runtime_.Frame();
  ExpectRectNear(panel->WorldRect(), {0, 0, 1200, 1600});
}

using BackKeyTest = UiTest;

TEST_F(BackKeyTest, OnlyTheFrameTheKeyWentDown) {
  runtime_.Key(Key::Escape, true);
  runtime_.Frame();
  EXPECT_TRUE(BackKey::WentDown());
  runtime_.Frame();  // still held
  EXPECT_FALSE(BackKey::WentDown());
  runtime_.Key(Key::Escape, false);
  runtime_.Frame();
  EXPECT_FALSE(BackKey::WentDown());
  runtime_.Key(Key::Space, true);
  runtime_.Frame();
  EXPECT_FALSE(BackKey::WentDown());
}

}  // namespace
}  // namespace engine::ui_test
