/*
 * Checks the conversions between screen, viewport and world points, the reaction to a new screen
 * size and the choice of the main camera. A table of cases gives the same point in the three
 * spaces, and each case runs the conversions in both directions. A headless runtime supplies the
 * screen, so it has to exist before a camera is made.
 */
#include "engine/render2d/camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/render2d/screen.h"
#include "render2d_test_util.h"

namespace engine {
namespace {

using testing2d::MakeMainCamera;

constexpr float kEps = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

struct ConversionCase {
  const char* label;
  int screenW, screenH;
  // Half the visible height in world units: size 5 shows 10 units from bottom to top.
  float size;
  Vec2 cameraAt;
  // Position and size as fractions of the screen; {0.5, 0, 0.5, 1} is the right half.
  Rect viewport;
  Vec3 screen;  // z: distance in front of the camera (at z = -10)
  Vec3 world;
  Vec3 viewportPoint;
};

// 1080 x 1920 with size 5: 10 units high, 5.625 wide, 192 pixels per unit.
const ConversionCase kCases[] = {
    {"centre", 1080, 1920, 5, {0, 0}, {0, 0, 1, 1}, {540, 960, 10}, {0, 0, 0}, {0.5f, 0.5f, 10}},
    {"bottom-left", 1080, 1920, 5, {0, 0}, {0, 0, 1, 1}, {0, 0, 10}, {-2.8125f, -5, 0}, {0, 0, 10}},
    {"top-right",
     1080,
     1920,
     5,
     {0, 0},
     {0, 0, 1, 1},
     {1080, 1920, 10},
     {2.8125f, 5, 0},
     {1, 1, 10}},
    {"moved camera",
     1080,
     1920,
     5,
     {1.5f, -2},
     {0, 0, 1, 1},
     {540 + 192, 960 + 96, 10},
     {2.5f, -1.5f, 0},
     {0.5f + 1 / 5.625f, 0.55f, 10}},
    {"larger size",
     1080,
     1920,
     10,
     {0, 0},
     {0, 0, 1, 1},
     {540, 1920, 10},
     {0, 10, 0},
     {0.5f, 1, 10}},
    {"landscape",
     1920,
     1080,
     5,
     {0, 0},
     {0, 0, 1, 1},
     {1920, 540, 10},
     {5 * 1920.0f / 1080, 0, 0},
     {1, 0.5f, 10}},
    {"depth kept", 1080, 1920, 5, {0, 0}, {0, 0, 1, 1}, {540, 960, 3}, {0, 0, -7}, {0.5f, 0.5f, 3}},
    // The right half of the screen: 540 x 1920 pixels, so 2.8125 / 2 units either side.
    {"half viewport",
     1080,
     1920,
     5,
     {0, 0},
     {0.5f, 0, 0.5f, 1},
     {810, 960, 10},
     {0, 0, 0},
     {0.5f, 0.5f, 10}},
    {"half viewport edge",
     1080,
     1920,
     5,
     {0, 0},
     {0.5f, 0, 0.5f, 1},
     {1080, 1920, 10},
     {1.40625f, 5, 0},
     {1, 1, 10}},
};

TEST(Render2dCamera, ConvertsBetweenScreenViewportAndWorld) {
  for (const ConversionCase& c : kCases) {
    SCOPED_TRACE(c.label);
    // A fresh runtime for each case gives the screen its size and leaves no camera from the case
    // before.
    HeadlessRuntime rt(1.0f / 60, c.screenW, c.screenH);
    Camera* camera = MakeMainCamera(c.size, c.cameraAt);
    camera->viewportRect = c.viewport;
    // For \"moved camera\", x = 732 lies 192 pixels right of the centre, which is one unit, so the
    // world x is 1.5 + 1 = 2.5. The z of 10 in front of a camera at -10 gives world z 0.
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(camera->WorldToViewportPoint(c.world), c.viewportPoint);
    ExpectNear(camera->ViewportToWorldPoint(c.viewportPoint), c.world);
  }
}

TEST(Render2dCamera, FollowsScreenSizeChanges) {
  HeadlessRuntime rt(1.0f / 60, 1080, 1920);
  Camera* camera = MakeMainCamera(5);
  EXPECT_NEAR(camera->aspect(), 0.5625f, kEps);
  // 1920 pixels over 10 units of height make 192.
  EXPECT_NEAR(camera->pixelsPerWorldUnit(), 192, kEps);
  rt.engine().SetScreenSize(1000, 500);
  EXPECT_EQ(Screen::width(), 1000);
  EXPECT_EQ(Screen::height(), 500);
  // The same camera now sees 1000 / 500 = 2 as aspect and 500 / 10 = 50 pixels per unit, so
  // nothing of the old size was kept. The top-right corner is 500 / 50 = 10 units right of the
  // centre and 5 above it.
  EXPECT_NEAR(camera->aspect(), 2, kEps);
  EXPECT_NEAR(camera->pixelsPerWorldUnit(), 50, kEps);
  ExpectNear(camera->ScreenToWorldPoint({1000, 500, 10}), {10, 5, 0});
}

TEST(Render2dCamera, SafeAreaIsTheWholeScreen) {
  HeadlessRuntime rt(1.0f / 60, 720, 1280);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 720, 1280}));
}

TEST(Render2dCamera, MainIsTheFirstEnabledTaggedCamera) {
  HeadlessRuntime rt;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* untagged = GameObject::Create("Other");
  untagged->AddComponent<Camera>();
  // An enabled camera is not enough: without the tag it is not chosen.
  EXPECT_EQ(Camera::main(), nullptr);

  Camera* first = MakeMainCamera();
  Camera* second = MakeMainCamera();
  EXPECT_EQ(Camera::main(), first);

  first->set_enabled(false);
  EXPECT_EQ(Camera::main(), second);
  // Enabled again, the first camera takes its place back, so switching it off did not move it
  // behind the second.
  first->set_enabled(true);
  EXPECT_EQ(Camera::main(), first);

  // Deactivating the object has the same effect as disabling the camera on it.
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  DestroyImmediate(second->gameObject());
  // The first camera still exists but is inactive, and the remaining one has no tag.
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
