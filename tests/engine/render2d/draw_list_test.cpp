/*
 * Small scenes are built in a headless runtime and the resulting list of draw items is checked for
 * order, omissions, screen placement and clear colour. There are two ways in: BuildDrawList()
 * makes a list at once from the scene as it stands, while rt.Frame() followed by LastDrawList()
 * shows what a whole frame left behind. Scene objects are created after the HeadlessRuntime, and
 * the list's contents are read through helpers that reduce it to names or to a single quad.
 */
#include "engine/render2d/draw_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "render2d_test_util.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing2d::MakeMainCamera;
using testing2d::MakeSpriteObject;
using testing2d::SolidSprite;

// Reduces a list to strings so that one ElementsAre can check both its contents and its order. A
// quad gives its texture's name, or "-" without a texture; a text item gives "text:" and its
// string.
std::vector<std::string> TextureNames(const DrawList& list) {
  std::vector<std::string> names;
  for (const DrawItem& item : list.items) {
    if (const auto* q = std::get_if<DrawQuad>(&item)) {
      names.push_back(q->texture ? q->texture->name() : "-");
    } else {
      names.push_back("text:" + std::get<DrawText>(item).text);
    }
  }
  return names;
}

// SolidSprite calls its textures "solid", so tests that tell sprites apart by TextureNames need a
// texture with its own name.
SpritePtr Named(const std::string& name) {
  return MakeSprite(Texture::FromImage(name, Image(100, 100, {255, 255, 255, 255})));
}

// The reference points into the list. A temporary list therefore works only within one expression,
// as in OnlyQuad(BuildDrawList()).dst; otherwise the list needs a name. The EXPECT does not stop
// the test, but at(0) throws on an empty list.
const DrawQuad& OnlyQuad(const DrawList& list) {
  EXPECT_EQ(list.items.size(), 1u);
  return std::get<DrawQuad>(list.items.at(0));
}

void ExpectRectNear(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(Render2dDrawList, SpritesDrawBySortingOrderThenCreation) {
  HeadlessRuntime rt;
  MakeMainCamera();
  MakeSpriteObject("a", {0, 0}, Named("a"), 2);
  MakeSpriteObject("b", {0, 0}, Named("b"), -1);
  SpriteRenderer* c = MakeSpriteObject("c", {0, 0}, Named("c"), 2);
  MakeSpriteObject("d", {0, 0}, Named("d"), 0);
  // "a" and "c" share order 2, so the one created first is drawn first.
  EXPECT_THAT(TextureNames(BuildDrawList()), ElementsAre("b", "d", "a", "c"));
  // The order is changed after a list was already built, so the next build has to sort by the new
  // value.
  c->sortingOrder = -5;
  EXPECT_THAT(TextureNames(BuildDrawList()), ElementsAre("c", "b", "d", "a"));
}

TEST(Render2dDrawList, HiddenSpritesAreLeftOut) {
  HeadlessRuntime rt;
  MakeMainCamera();
  MakeSpriteObject("shown", {0, 0}, Named("shown"));
  MakeSpriteObject("inactive", {0, 0}, Named("inactive"))->gameObject()->SetActive(false);
  MakeSpriteObject("disabled", {0, 0}, Named("disabled"))->set_enabled(false);
  // Here the object and the renderer are both on; the colour alone hides the sprite. The next two
  // are hidden by a null sprite and by an x scale of zero.
  MakeSpriteObject("clear", {0, 0}, Named("clear"))->color = Color::Clear();
  MakeSpriteObject("none", {0, 0}, nullptr);
  MakeSpriteObject("flat", {0, 0}, Named("flat"))->transform().SetLocalScale({0, 1, 1});
  EXPECT_THAT(TextureNames(BuildDrawList()), ElementsAre("shown"));
}

// Inputs come first, then the quad expected from them, starting at dst. dst is the rectangle
// before rotation, which is why the turned case keeps an upright 192 x 192. quadPivot is a
// fraction of dst measured from its top-left corner, so a sprite pivot of (0, 0), bottom left,
// becomes (0, 1).
struct PlacementCase {
  const char* label;
  Vec2 pivot;
  Vec3 position;
  Vec3 scale;
  float eulerZ;
  bool flipX;
  Rect dst;
  Vec2 quadPivot;
  // Opposite in sign to eulerZ, because screen y runs down here: 30 becomes -30.
  float rotation;
  // Flips expected in the quad, not inputs. A negative x scale and flipX each mirror once, so both
  // together leave flippedX false. Mirroring about a corner pivot also moves the quad: with pivot
  // (0, 0) it lies left of x = 540, from 348 to 540.
  bool flippedX, flippedY;
};

// Camera size 5 on 1080 x 1920: 192 px per unit, world (0, 0) at (540, 960) from the top.
const PlacementCase kPlacements[] = {
    {"centred",
     {0.5f, 0.5f},
     {1, 1, 0},
     {1, 1, 1},
     0,
     false,
     {636, 672, 192, 192},
     {0.5f, 0.5f},
     0,
     false,
     false},
    {"bottom-left pivot",
     {0, 0},
     {1, 1, 0},
     {1, 1, 1},
     0,
     false,
     {732, 576, 192, 192},
     {0, 1},
     0,
     false,
     false},
    {"scaled",
     {0.5f, 0.5f},
     {0, 0, 0},
     {2, 0.5f, 1},
     0,
     false,
     {348, 912, 384, 96},
     {0.5f, 0.5f},
     0,
     false,
     false},
    {"turned",
     {0.5f, 0.5f},
     {0, 0, 0},
     {1, 1, 1},
     30,
     false,
     {444, 864, 192, 192},
     {0.5f, 0.5f},
     -30,
     false,
     false},
    {"flipX about the pivot",
     {0, 0},
     {0, 0, 0},
     {1, 1, 1},
     0,
     true,
     {348, 768, 192, 192},
     {1, 1},
     0,
     true,
     false},
    {"negative scales",
     {0, 0},
     {0, 0, 0},
     {-1, -1, 1},
     0,
     false,
     {348, 960, 192, 192},
     {1, 0},
     0,
     true,
     true},
    {"flipX cancels a negative x scale",
     {0.5f, 0.5f},
     {0, 0, 0},
     {-1, 1, 1},
     0,
     true,
     {444, 864, 192, 192},
     {0.5f, 0.5f},
     0,
     false,
     false},
};

TEST(Render2dDrawList, SpriteQuadsAreInScreenPixelsFromTheTop) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.label);
    HeadlessRuntime rt;
    MakeMainCamera();
    // 50 pixels at 50 per unit make a sprite one unit wide, 192 px on screen. In the centred case
    // the pivot at world (1, 1) lands on (732, 768), and taking off half the size, 96, gives the
    // corner (636, 672).
    SpriteRenderer* r =
        MakeSpriteObject("s", {0, 0}, SolidSprite(50, 50, {255, 0, 0, 255}, 50, c.pivot));
    r->transform().SetPosition(c.position);
    r->transform().SetLocalScale(c.scale);
    r->transform().SetLocalEulerZ(c.eulerZ);
    r->flipX = c.flipX;
    r->color = {1, 0.5f, 0.25f, 0.8f};
    // Kept in a variable because q refers into it for the rest of the loop body.
    const DrawList list = BuildDrawList();
    const DrawQuad& q = OnlyQuad(list);
    ExpectRectNear(q.dst, c.dst);
    EXPECT_NEAR(q.pivot.x, c.quadPivot.x, 1e-5f);
    EXPECT_NEAR(q.pivot.y, c.quadPivot.y, 1e-5f);
    EXPECT_NEAR(q.rotationDeg, c.rotation, 1e-4f);
    EXPECT_EQ(q.flipX, c.flippedX);
    EXPECT_EQ(q.flipY, c.flippedY);
    // The source rectangle stays the whole texture; scale, turn and flips are carried by the other
    // fields.
    EXPECT_EQ(q.src, (Rect{0, 0, 50, 50}));
    EXPECT_EQ(q.color, (Color{1, 0.5f, 0.25f, 0.8f}));
    EXPECT_EQ(q.textureId, r->sprite->texture->id());
  }
}

TEST(Render2dDrawList, SizeOverrideAndCameraMoveShowInTheQuad) {
  HeadlessRuntime rt;
  Camera* camera = MakeMainCamera(10, {2, 0});  // 96 px per unit, centre at world (2, 0)
  SpriteRenderer* r = MakeSpriteObject("s", {2, 0}, SolidSprite(10, 10, {255, 0, 0, 255}));
  // The override replaces the 0.1 x 0.1 units that 10 pixels would give. At 96 px per unit it is
  // 192 x 96, centred on (540, 960), so its corner is (444, 912).
  r->size = Vec2{2, 1};
  ExpectRectNear(OnlyQuad(BuildDrawList()).dst, {444, 912, 192, 96});
  // The camera goes 2 units left, so the sprite moves 192 px right on screen, from 444 to 636.
  camera->transform().SetPosition({0, 0, -10});
  ExpectRectNear(OnlyQuad(BuildDrawList()).dst, {636, 912, 192, 96});
}

TEST(Render2dDrawList, ClearColourComesFromTheFirstDrawnCamera) {
  HeadlessRuntime rt;
  // Without a camera there is no background colour to take, and the list falls back to black.
  EXPECT_EQ(BuildDrawList().clear, Color::Black());
  MakeSpriteObject("s", {0, 0}, Named("s"));
  EXPECT_TRUE(BuildDrawList().items.empty());  // nothing sees the world without a camera

  Camera* back = MakeMainCamera();
  // The lower depth puts this camera first, so its blue is the clear colour and the red of the
  // front camera is not used.
  back->depth = -1;
  back->backgroundColor = {0, 0, 1, 1};
  Camera* front = MakeMainCamera();
  front->backgroundColor = {1, 0, 0, 1};
  const DrawList list = BuildDrawList();
  EXPECT_EQ(list.clear, (Color{0, 0, 1, 1}));
  EXPECT_EQ(list.items.size(), 2u);  // once through each camera
}

TEST(Render2dDrawList, OnDemandCameraDrawsOnlyAfterRender) {
  HeadlessRuntime rt;
  Camera* camera = MakeMainCamera();
  camera->renderOnDemand = true;
  MakeSpriteObject("s", {0, 0}, Named("s"));
  rt.Frame();
  EXPECT_TRUE(LastDrawList().items.empty());
  // One call lasts for one frame: the next frame shows the sprite and the one after it is empty
  // again.
  camera->Render();
  rt.Frame();
  EXPECT_THAT(TextureNames(LastDrawList()), ElementsAre("s"));
  rt.Frame();
  EXPECT_TRUE(LastDrawList().items.empty());
}

TEST(Render2dDrawList, SourcesFollowTheWorldByLayer) {
  HeadlessRuntime rt;
  MakeMainCamera();
  // A very high sorting order still does not lift a sprite above the sources, whose layers 5 and
  // 10 are compared among themselves.
  MakeSpriteObject("world", {0, 0}, Named("world"), 1000);
  auto text = [](std::string s) {
    // The string is captured by value because the returned function is called long after text()
    // has ended.
    return [s](DrawList& list) {
      DrawText t;
      t.text = s;
      list.items.emplace_back(t);
    };
  };
  const int top = DrawSources::Add(10, text("top"));
  const int under = DrawSources::Add(5, text("under"));
  // Same layer as "top" but added later, so it comes after it in the list.
  const int top2 = DrawSources::Add(10, text("top2"));
  EXPECT_THAT(TextureNames(BuildDrawList()),
              ElementsAre("world", "text:under", "text:top", "text:top2"));
  DrawSources::Remove(top);
  EXPECT_THAT(TextureNames(BuildDrawList()), ElementsAre("world", "text:under", "text:top2"));
  DrawSources::Remove(under);
  DrawSources::Remove(top2);
}

TEST(Render2dDrawList, EachFrameBuildsTheListAndAResetClearsIt) {
  {
    // The inner block ends this runtime before the check below it, which reads the last list while
    // no runtime exists.
    HeadlessRuntime rt;
    MakeMainCamera();
    SpriteRenderer* r = MakeSpriteObject("s", {0, 0}, Named("s"));
    rt.Frame();
    EXPECT_THAT(TextureNames(LastDrawList()), ElementsAre("s"));
    // A frame with nothing to draw must replace the previous list with an empty one, not leave the
    // old sprite in it.
    r->gameObject()->SetActive(false);
    rt.Frame();
    EXPECT_TRUE(LastDrawList().items.empty());
    r->gameObject()->SetActive(true);
    rt.Frame();
    EXPECT_EQ(LastDrawList().items.size(), 1u);
  }
  EXPECT_TRUE(LastDrawList().items.empty());
  // After the reset the Draw system registers again on first use.
  HeadlessRuntime rt;
  MakeMainCamera();
  MakeSpriteObject("again", {0, 0}, Named("again"));
  rt.Frame();
  EXPECT_THAT(TextureNames(LastDrawList()), ElementsAre("again"));
}

}  // namespace
}  // namespace engine
