/*
 * Tests the screen wipe in two parts: the pixels of the hole picture, and the quads that the built
 * objects add to a frame. The picture is a white square that is transparent inside a disc. The
 * silhouette draws it tinted black in the middle of the screen, with black bands filling the space
 * around it, and its scale sets the size of the hole. The tests set that scale directly and read
 * the last draw list, so no loader or animation takes part.
 */
#include "puzzle/wipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/headless/headless_runtime.h"
#include "engine/render2d/draw_list.h"

namespace lastpiece {
namespace {

TEST(WipeHoleImageTest, ClearInsideTheDiscOpaqueOutside) {
  const engine::Image image = MakeWipeHoleImage(64, 31);
  // The centre of the picture is at 32. Pixel (10, 32) lies about 21.5 px from it, inside the
  // radius of 31, while the corners lie about 44.5 px away.
  EXPECT_EQ(image.At(32, 32).a, 0);
  EXPECT_EQ(image.At(10, 32).a, 0);
  EXPECT_EQ(image.At(0, 0).a, 255);
  EXPECT_EQ(image.At(63, 63).a, 255);
  EXPECT_EQ(image.At(0, 0).r, 255);  // white, tinted when drawn
}

// The rim is antialiased by the distance to the circle; pixels clearly inside or outside it
// are sorted without it, and must come out exactly as the distance would make them.
TEST(WipeHoleImageTest, EveryPixelFollowsTheDistanceToTheCircle) {
  struct Case {
    int size;
    float radius;
  };
  // The last two cases are the extremes: a disc smaller than one pixel, whose centre pixel gets
  // alpha 51 (0.2 * 255), and a circle that touches the edges of the picture.
  for (const Case c : {Case{64, 31}, Case{256, 127}, Case{9, 0.3f}, Case{33, 16.5f}}) {
    const engine::Image image = MakeWipeHoleImage(c.size, c.radius);
    const float centre = c.size / 2.0f;
    for (int y = 0; y < c.size; ++y) {
      for (int x = 0; x < c.size; ++x) {
        // Signed distance from the middle of the pixel to the rim, negative inside. Adding half a
        // pixel spreads the rim over one pixel: -0.5 gives alpha 0, 0 gives 128 and 0.5 gives 255.
        const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre) - c.radius;
        const auto expected = static_cast<int>(std::lround(std::clamp(d + 0.5f, 0.0f, 1.0f) * 255));
        ASSERT_EQ(image.At(x, y).a, expected)
            << c.size << " px, radius " << c.radius << " at " << x << "," << y;
        ASSERT_EQ(image.At(x, y).r, 255);
      }
    }
  }
}

class WipeSilhouetteTest : public ::testing::Test {
 protected:
  static constexpr float kWidth = 1080, kHeight = 1920;

  void SetUp() override {
    root = engine::GameObject::Create("LevelLoader");
    wipe = BuildWipe(root, false);
  }

  // The quads the wipe adds to a frame, and the screen area they paint black (quads do not
  // overlap; the hole picture counts whole).
  std::vector<engine::DrawQuad> Quads() {
    // The draw list is that of the last frame, so a frame has to run after each change of scale.
    // Nothing else in the scene draws, so the quads found belong to the wipe.
    runtime.Frame();
    std::vector<engine::DrawQuad> quads;
    for (const engine::DrawItem& item : engine::LastDrawList().items) {
      if (const auto* quad = std::get_if<engine::DrawQuad>(&item)) quads.push_back(*quad);
    }
    return quads;
  }
  static float Area(const std::vector<engine::DrawQuad>& quads) {
    float area = 0;
    for (const auto& q : quads) area += q.dst.width * q.dst.height;
    return area;
  }

  engine::HeadlessRuntime runtime{1.0f / 60, static_cast<int>(kWidth), static_cast<int>(kHeight)};
  engine::GameObject* root = nullptr;
  WipeObjects wipe;
};

TEST_F(WipeSilhouetteTest, ClosedItCoversTheScreenAroundASmallHole) {
  wipe.silhouette->SetLocalScale({kWipeClosedScale, kWipeClosedScale, 1});
  const auto quads = Quads();
  ASSERT_EQ(quads.size(), 5u);  // four bands and the hole picture
  // The hole counts as its full square, so the sum reaches 1080 * 1920 = 2073600 when the bands
  // meet the picture without gaps.
  EXPECT_NEAR(Area(quads), kWidth * kHeight, 1);
  for (const auto& q : quads) {
    EXPECT_GE(q.dst.x, 0);
    EXPECT_GE(q.dst.y, 0);
    EXPECT_LE(q.dst.x + q.dst.width, kWidth + 0.01f);
    EXPECT_LE(q.dst.y + q.dst.height, kHeight + 0.01f);
    EXPECT_EQ(q.color, engine::Color::Black());
  }
  // The picture comes after the bands, and as the textured quad it must have a texture id.
  const auto& hole = quads.back();
  EXPECT_NE(hole.textureId, 0u);
  EXPECT_NEAR(hole.dst.x + hole.dst.width / 2, kWidth / 2, 0.5f);
  EXPECT_NEAR(hole.dst.y + hole.dst.height / 2, kHeight / 2, 0.5f);
}

TEST_F(WipeSilhouetteTest, WideOpenItDrawsNothing) {
  wipe.silhouette->SetLocalScale({kWipeOpenScale, kWipeOpenScale, 1});
  EXPECT_TRUE(Quads().empty());
}

TEST_F(WipeSilhouetteTest, AHoleWiderThanTheScreenButShortOfItsCornersIsStillDrawn) {
  // The hole reaches past the sides, 540 px from the centre, but not to the corners, about 1101 px
  // away. Judging by the width alone would drop the wipe while the corners are still black.
  wipe.silhouette->SetLocalScale({5, 5, 1});  // radius 640 of a 1080 x 1920 screen
  const auto quads = Quads();
  ASSERT_FALSE(quads.empty());
  EXPECT_NE(quads.back().textureId, 0u);
}

TEST_F(WipeSilhouetteTest, TheCoverAndIndicatorStartAsAsked) {
  EXPECT_FALSE(wipe.blackCover->activeSelf());
  EXPECT_FALSE(wipe.loadingIndicator->activeSelf());
  engine::GameObject* other = engine::GameObject::Create("Other");
  const WipeObjects covered = BuildWipe(other, true);
  EXPECT_TRUE(covered.blackCover->activeSelf());
  EXPECT_TRUE(covered.loadingIndicator->activeSelf());
  EXPECT_EQ(wipe.silhouette->gameObject()->name(), "TransitionSilhouette");
  EXPECT_EQ(wipe.silhouette->parent(), &root->transform());
}

}  // namespace
}  // namespace lastpiece
