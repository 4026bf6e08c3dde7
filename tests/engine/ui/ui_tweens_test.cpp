/*
 * Runs tweens of position and alpha on the simulated clock and checks the middle, the end and the
 * loss of the target. Midway checks only ask for a value between the ends, so they do not depend
 * on the easing curve.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui_test {
namespace {

using UITweensTest = UiTest;

TEST_F(UITweensTest, AnchoredPositionReachesItsEnd) {
  RectTransform* rt = Element("Page", {100, 100}, {1080, 50});
  bool done = false;
  TweenAnchoredPositionX(*rt, 0, 0.5f).OnComplete([&done] { done = true; });
  runtime_.Seconds(0.25f);
  EXPECT_GT(rt->anchoredPosition().x, 0);
  EXPECT_LT(rt->anchoredPosition().x, 1080);
  EXPECT_EQ(rt->anchoredPosition().y, 50);
  // The total of 0.55 s passes the 0.5 s duration, and the end value must then be met exactly. The
  // X tween leaves y at 50 throughout.
  runtime_.Seconds(0.3f);
  EXPECT_TRUE(done);
  EXPECT_EQ(rt->anchoredPosition(), Vec2(0, 50));

  TweenAnchoredPosition(*rt, {-20, 30}, 0.2f);
  runtime_.Seconds(0.25f);
  EXPECT_EQ(rt->anchoredPosition(), Vec2(-20, 30));
}

TEST_F(UITweensTest, AlphaOfGroupsAndGraphics) {
  UIImage* image = ImageElement(canvasObject_, "Image", {100, 100});
  auto* group = image->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0;
  // The two overloads run side by side on one object: the group's alpha and the image's own colour
  // alpha are separate values.
  TweenAlpha(*group, 1, 0.3f);
  TweenAlpha(*image, 0.25f, 0.3f);
  runtime_.Seconds(0.15f);
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  runtime_.Seconds(0.2f);
  EXPECT_EQ(group->alpha, 1);
  EXPECT_EQ(image->color.a, 0.25f);
}

TEST_F(UITweensTest, StopsSilentlyWhenItsTargetIsDestroyed) {
  RectTransform* rt = Element("Banner", {100, 100});
  auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
  bool done = false;
  Tween fade = TweenAlpha(*group, 0, 0.5f).OnComplete([&done] { done = true; });
  Tween move = TweenAnchoredPosition(*rt, {100, 100}, 0.5f);
  runtime_.Frame();
  Destroy(rt->gameObject());
  // One second is longer than both tweens, so a tween that outlived its target would have
  // completed by now and set done.
  runtime_.Seconds(1);
  EXPECT_FALSE(done);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(move.IsActive());
}

}  // namespace
}  // namespace engine::ui_test
