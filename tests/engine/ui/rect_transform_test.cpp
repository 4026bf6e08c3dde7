/*
 * Checks how an element's rectangle follows from its parent's rectangle, its anchors, pivot, size
 * delta and anchored position. The table test calls the static Place on plain numbers; the others
 * build elements under the fixture's canvas and read WorldRect, which is in screen pixels with y
 * pointing up. No frame runs between a change and its check, so every result must be current as
 * soon as the setter or SetParent returns.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui_test {
namespace {

struct PlaceCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Vec2 localPosition;  // expected pivot position relative to the parent's pivot
  Rect rect;           // expected, relative to the own pivot
};

// Parent: 200 x 100, pivot in the middle, so its rect is (-100, -50, 200, 100).
TEST(RectTransformPlace, AnchorsAndPivotTable) {
  const Rect parent{-100, -50, 200, 100};
  // The size is the anchor span plus sizeDelta, and the pivot sits at its own fraction of that
  // span, moved by anchoredPosition. In the top-left row the anchors (0, 1) give (-100, 50), the
  // offset (5, -5) makes it (-95, 45), and the pivot (0, 1) puts the rect's lower-left corner at
  // (0, -10).
  const PlaceCase cases[] = {
      {"centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {20, 10},
       {0, 0},
       {0, 0},
       {-10, -5, 20, 10}},
      {"centre offset",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {20, 10},
       {7, -3},
       {7, -3},
       {-10, -5, 20, 10}},
      {"top-left corner, pivot top-left",
       {0, 1},
       {0, 1},
       {0, 1},
       {20, 10},
       {5, -5},
       {-95, 45},
       {0, -10, 20, 10}},
      {"bottom-right corner, pivot bottom-right",
       {1, 0},
       {1, 0},
       {1, 0},
       {20, 10},
       {0, 0},
       {100, -50},
       {-20, 0, 20, 10}},
      {"stretch both", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {-100, -50, 200, 100}},
      {"stretch with inset",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -10},
       {0, 0},
       {0, 0},
       {-90, -45, 180, 90}},
      {"stretch horizontally, pivot left",
       {0, 0.5f},
       {1, 0.5f},
       {0, 0.5f},
       {0, 30},
       {0, 0},
       {-100, 0},
       {0, -15, 200, 30}},
      {"stretch, pivot bottom-left",
       {0, 0},
       {1, 1},
       {0, 0},
       {0, 0},
       {3, 4},
       {-97, -46},
       {0, 0, 200, 100}},
      {"anchors at a quarter",
       {0.25f, 0.25f},
       {0.75f, 0.75f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {0, 0},
       {-50, -25, 100, 50}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RectTransform::Placement p = RectTransform::Place(
        parent, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
    EXPECT_NEAR(p.localPosition.x, c.localPosition.x, 1e-4f);
    EXPECT_NEAR(p.localPosition.y, c.localPosition.y, 1e-4f);
    ExpectRectNear(p.rect, c.rect, 1e-4f);
  }
}

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, TransformCarriesThePivotInScreenPixels) {
  RectTransform* rt = Element("Box", {200, 100}, {100, 50});
  // Canvas 1080 x 1920 at scale 1, pivot in the middle of the screen.
  EXPECT_EQ(rt->transform().position(), Vec3(640, 1010, 0));
  ExpectRectNear(rt->WorldRect(), {540, 960, 200, 100});
  EXPECT_TRUE(rt->ContainsScreenPoint({541, 961}));
  EXPECT_FALSE(rt->ContainsScreenPoint({539, 961}));
}

TEST_F(RectTransformTest, ChildRectFollowsParentResizeKeepingAnchoredPosition) {
  RectTransform* parent = Element("Parent", {400, 400});
  RectTransform* child = Element(parent->gameObject(), "Child", {0, 0}, {10, 0});
  child->SetAnchors({1, 0}, {1, 1});  // a zero-wide strip on the parent's right edge
  ExpectRectNear(child->WorldRect(), {540 + 200 + 10, 960 - 200, 0, 400});
  // The parent grows about its central pivot, so 200 more units of width move its right edge by
  // 100, from 740 to 840. The child's height comes from the anchors alone, as its sizeDelta is 0,
  // and so drops to 200.
  parent->SetSizeDelta({600, 200});
  EXPECT_EQ(child->anchoredPosition(), Vec2(10, 0));
  ExpectRectNear(child->WorldRect(), {540 + 300 + 10, 960 - 100, 0, 200});
}

TEST_F(RectTransformTest, ChangingAnchorsKeepsAnchoredPositionAndMovesTheRect) {
  RectTransform* rt = Element("Box", {100, 100}, {0, 0});
  // Both anchors move to the canvas's bottom-left corner, so the unchanged offset of (0, 0) now
  // means screen point (0, 0) instead of the centre.
  rt->SetAnchors({0, 0}, {0, 0});
  EXPECT_EQ(rt->anchoredPosition(), Vec2(0, 0));
  EXPECT_EQ(rt->transform().position(), Vec3(0, 0, 0));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheRect) {
  RectTransform* rt = Element("Box", {100, 100}, {0, 0});
  // A move through the transform is written back to the offset from the anchor at (540, 960): 600
  // - 540 = 60 and 1000 - 960 = 40.
  rt->transform().SetPosition({600, 1000, 0});
  EXPECT_EQ(rt->anchoredPosition(), Vec2(60, 40));
  ExpectRectNear(rt->WorldRect(), {550, 950, 100, 100});
}

TEST_F(RectTransformTest, ReparentingKeepingWorldPlacementAdoptsTheNewPosition) {
  RectTransform* a = Element("A", {300, 300}, {-200, 0});
  RectTransform* b = Element("B", {300, 300}, {200, 0});
  RectTransform* child = Element(a->gameObject(), "Child", {50, 50}, {10, 10});
  const Rect before = child->WorldRect();
  child->gameObject()->SetParent(b->gameObject(), true);
  ExpectRectNear(child->WorldRect(), before);
  // The child's pivot stays at (350, 970) on the screen while B's is at (740, 960), which leaves
  // an offset of (-390, 10).
  EXPECT_EQ(child->anchoredPosition(), Vec2(-390, 10));
}

TEST_F(RectTransformTest, ScaleAndScreenToLocal) {
  RectTransform* rt = Element("Box", {100, 100});
  rt->transform().SetLocalScale({2, 2, 1});
  ExpectRectNear(rt->WorldRect(), {440, 860, 200, 200});
  // The way back divides by the scale: the point is 100 pixels right of the pivot, which is 50
  // local units.
  const Vec2 local = rt->ScreenToLocalPoint({640, 960});
  EXPECT_NEAR(local.x, 50, 1e-4f);
  EXPECT_NEAR(local.y, 0, 1e-4f);
}

}  // namespace
}  // namespace engine::ui_test
