/*
 * Checks how a sprite takes its size from its texture, and how SpriteRenderer::bounds() turns
 * size, pivot, flip and transform into a rectangle in world units. Most cases come from a table
 * with one fresh runtime per row; separate tests cover the size override, parent transforms and a
 * renderer without a sprite.
 */
#include "engine/render2d/sprite_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "render2d_test_util.h"

namespace engine {
namespace {

using testing2d::SolidSprite;

// The tolerance is in world units and absorbs rounding from turns and scales.
void ExpectRectNear(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.width, expected.width, 1e-4f);
  EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

TEST(Render2dSprite, WholeTextureSpriteTakesItsSizeAndName) {
  auto texture = Texture::FromImage("board", Image(256, 128));
  SpritePtr sprite = MakeSprite(texture, 64, {0, 1});
  EXPECT_EQ(sprite->name, "board");
  EXPECT_EQ(sprite->rect, (Rect{0, 0, 256, 128}));
  EXPECT_EQ(sprite->pivot, (Vec2{0, 1}));
  // 256 and 128 pixels at 64 per unit give 4 x 2 units.
  EXPECT_EQ(sprite->worldSize(), (Vec2{4, 2}));
  EXPECT_EQ(texture->width(), 256);
  EXPECT_EQ(texture->height(), 128);
  // Zero is not used as the id of a real texture, and two textures never share one here.
  EXPECT_NE(texture->id(), 0u);
  EXPECT_NE(Texture::FromImage("other", Image(1, 1))->id(), texture->id());
}

struct BoundsCase {
  const char* label;
  int texW, texH;
  float ppu;
  Vec2 pivot;
  Vec3 position;
  Vec3 scale;
  float eulerZ;
  bool flipX;
  // Axis-aligned, with x and y at the lowest corner, since world y runs up.
  Rect expected;
};

// 200 x 100 pixels at 100 per unit are 2 x 1 units; centred on (3, -2) they start at (2, -2.5). A
// quarter turn is anticlockwise and swaps the sides: about the bottom-left corner, the box from
// (0, 0) to (2, 1) comes to cover x from -1 to 0 and y from 0 to 2.
const BoundsCase kBoundsCases[] = {
    {"centred", 200, 100, 100, {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, 0, false, {-1, -0.5f, 2, 1}},
    {"moved", 200, 100, 100, {0.5f, 0.5f}, {3, -2, 0}, {1, 1, 1}, 0, false, {2, -2.5f, 2, 1}},
    {"pixels per unit", 200, 100, 50, {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, 0, false, {-2, -1, 4, 2}},
    {"bottom-left pivot", 200, 100, 100, {0, 0}, {1, 1, 0}, {1, 1, 1}, 0, false, {1, 1, 2, 1}},
    {"top-right pivot", 200, 100, 100, {1, 1}, {0, 0, 0}, {1, 1, 1}, 0, false, {-2, -1, 2, 1}},
    {"scaled", 200, 100, 100, {0, 0}, {0, 0, 0}, {2, 3, 1}, 0, false, {0, 0, 4, 3}},
    {"mirrored by scale", 200, 100, 100, {0, 0}, {0, 0, 0}, {-1, 1, 1}, 0, false, {-2, 0, 2, 1}},
    {"mirrored by flipX", 200, 100, 100, {0, 0}, {0, 0, 0}, {1, 1, 1}, 0, true, {-2, 0, 2, 1}},
    {"quarter turn",
     200,
     100,
     100,
     {0.5f, 0.5f},
     {0, 0, 0},
     {1, 1, 1},
     90,
     false,
     {-0.5f, -1, 1, 2}},
    {"quarter turn about a corner",
     200,
     100,
     100,
     {0, 0},
     {0, 0, 0},
     {1, 1, 1},
     90,
     false,
     {-1, 0, 1, 2}},
};

TEST(Render2dSprite, BoundsFollowPivotPixelsPerUnitAndTransform) {
  for (const BoundsCase& c : kBoundsCases) {
    SCOPED_TRACE(c.label);
    HeadlessRuntime rt;
    GameObject* go = GameObject::Create("sprite");
    go->transform().SetPosition(c.position);
    go->transform().SetLocalScale(c.scale);
    go->transform().SetLocalEulerZ(c.eulerZ);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = SolidSprite(c.texW, c.texH, {255, 255, 255, 255}, c.ppu, c.pivot);
    r->flipX = c.flipX;
    ExpectRectNear(r->bounds(), c.expected);
  }
}

TEST(Render2dSprite, BoundsUseTheSizeOverrideAndTheParentChain) {
  HeadlessRuntime rt;
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("child", parent);
  child->transform().SetLocalPosition({1, 1, 0});
  auto* r = child->AddComponent<SpriteRenderer>();
  r->sprite = SolidSprite(100, 100, {255, 255, 255, 255});
  // The parent's scale doubles the child's offset and its size: the centre is 10 + 2 * 1 = 12
  // across and 2 up, and the one-unit sprite becomes 2 x 2, so the corner is (11, 1).
  ExpectRectNear(r->bounds(), {11, 1, 2, 2});
  // The override is a local size, so the parent still scales it: 3 x 1 becomes 6 x 2 around the
  // same centre (12, 2), with its corner at (9, 1).
  r->size = Vec2{3, 1};
  EXPECT_EQ(r->drawSize(), (Vec2{3, 1}));
  ExpectRectNear(r->bounds(), {9, 1, 6, 2});
}

TEST(Render2dSprite, BoundsWithoutSpriteAreEmptyAtThePosition) {
  HeadlessRuntime rt;
  GameObject* go = GameObject::Create("empty");
  go->transform().SetPosition({4, 5, 0});
  auto* r = go->AddComponent<SpriteRenderer>();
  // The empty rectangle sits at the object's own position, not at the world origin.
  ExpectRectNear(r->bounds(), {4, 5, 0, 0});
}

}  // namespace
}  // namespace engine
