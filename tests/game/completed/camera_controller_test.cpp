/*
 * Checks how the camera frames the view area and how it moves when a level is solved. The
 * parameterised cases test the fitting sum alone, without a runtime. The others build a camera and
 * a view area on a 1080x1920 headless screen, raise the solve or load event and step time. A solve
 * lifts and widens the view after a wait, and a load cancels that and restores the fitted view.
 */
#include "board/camera_controller.h"

#include <gtest/gtest.h>

#include "engine/assets/game_event.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/headless/headless_runtime.h"
#include "engine/render2d/camera.h"
#include "engine/render2d/sprite_renderer.h"

namespace lastpiece {
namespace {

struct FitCase {
  float screenAspect;
  engine::Rect area;
  float expected;
};

class CameraFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFitTest, ShowsTheWholeArea) {
  const FitCase& c = GetParam();
  EXPECT_FLOAT_EQ(CameraController::FitOrthographicSize(c.screenAspect, c.area), c.expected);
}

// The size is half the visible height. At 9:16 a width of 4.7 needs 4.7 / 2 * 16 / 9, about 4.18,
// because 2.35 would show a width of just 2.64. For the 4 by 8 area the width needs about 3.56 and
// the height 4, so the larger wins.
INSTANTIATE_TEST_SUITE_P(Cases, CameraFitTest,
                         ::testing::Values(
                             // A narrow screen widens the view until the full area width shows.
                             FitCase{9.0f / 16, {0, 0, 4.7f, 4.7f}, 4.7f * 0.5f * (16.0f / 9)},
                             // A wide screen shows the full area height.
                             FitCase{16.0f / 9, {0, 0, 4.7f, 4.7f}, 2.35f},
                             FitCase{1, {0, 0, 4, 4}, 2},
                             // An area narrower than the screen: its height decides.
                             FitCase{9.0f / 16, {0, 0, 4, 8}, 4}));

class CameraControllerTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.01f;

  // The events are declared before the runtime and so destroyed after it, which keeps them alive
  // while the runtime's objects go.
  engine::GameEvent levelCompleted{"levelCompletedEvent"};
  engine::GameEvent levelLoaded{"levelLoaded"};
  engine::HeadlessRuntime runtime{kFrame, 1080, 1920};
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  CameraController* controller = nullptr;

  void SetUp() override {
    auto* area = engine::GameObject::Create("ViewArea");
    area->transform().SetPosition({1.5f, -1.5f, 0});
    auto* areaRenderer = area->AddComponent<engine::SpriteRenderer>();
    areaRenderer->size = engine::Vec2{4.7f, 4.7f};

    // Inactive until the fields are set, because the controller fits the view as it comes alive.
    cameraObject = engine::GameObject::Create("Main Camera", nullptr, false);
    cameraObject->transform().SetPosition({1.5f, -1.5f, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
    controller = cameraObject->AddComponent<CameraController>();
    controller->_viewArea = areaRenderer;
    controller->_levelCompletedEvent = &levelCompleted;
    controller->_levelLoadedEvent = &levelLoaded;
    cameraObject->SetActive(true);
  }

  // The screen is narrower than the square area, so the width decides: 2.35 * 1920 / 1080, about
  // 4.18.
  float fitted() const { return 4.7f * 0.5f * (1920.0f / 1080); }
  float y() const { return cameraObject->transform().position().y; }

  // Frames until this much time has passed since `from`.
  void RunUntil(float from, float seconds) {
    while (engine::Time::time() - from < seconds - 1e-4f) runtime.Frame();
  }
};

TEST_F(CameraControllerTest, FitsTheViewAreaAtCreation) {
  EXPECT_FLOAT_EQ(camera->orthographicSize, fitted());
  EXPECT_FLOAT_EQ(y(), -1.5f);
}

TEST_F(CameraControllerTest, LiftsAndWidensAfterTheDelayOverTheDuration) {
  runtime.Frame();
  const float solvedAt = engine::Time::time();
  levelCompleted.Raise();
  // The checks bracket a wait of about 0.4 s and a move of about 0.5 s: still at rest at 0.39 s,
  // half way at 0.65 s and finished by 0.93 s.
  RunUntil(solvedAt, 0.39f);
  EXPECT_FLOAT_EQ(y(), -1.5f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, fitted());
  RunUntil(solvedAt, 0.65f);  // half way through the move
  // The bounds stay one unit clear of both ends, so they do not depend on the exact shape of the
  // ease.
  EXPECT_GT(y(), -1.5f + 1);
  EXPECT_LT(y(), -1.5f + 8);
  EXPECT_GT(camera->orthographicSize, fitted() + 1);
  EXPECT_LT(camera->orthographicSize, fitted() + 8);
  float lastY = y();
  while (engine::Time::time() - solvedAt < 0.89f) {
    runtime.Frame();
    EXPECT_GE(y(), lastY);  // the default ease never passes the end
    EXPECT_LE(y(), -1.5f + 8);
    lastY = y();
  }
  RunUntil(solvedAt, 0.93f);
  EXPECT_FLOAT_EQ(y(), -1.5f + 8);
  EXPECT_FLOAT_EQ(camera->orthographicSize, fitted() + 8);  // added, not multiplied
}

TEST_F(CameraControllerTest, ALoadPutsTheViewBackAtOnceKeepingXAndZ) {
  levelCompleted.Raise();
  // One second is past the end of the lift, so the load starts from a fully raised view. No frame
  // runs after it, so the reset has to happen inside the raise.
  runtime.Seconds(1.0f);
  levelLoaded.Raise();
  const engine::Vec3 p = cameraObject->transform().position();
  EXPECT_FLOAT_EQ(p.x, 1.5f);
  EXPECT_FLOAT_EQ(p.y, -1.5f);
  EXPECT_FLOAT_EQ(p.z, -10);
  EXPECT_FLOAT_EQ(camera->orthographicSize, fitted());
}

TEST_F(CameraControllerTest, ALoadBeforeOrDuringTheLiftLeavesTheViewDown) {
  // 0.2 s falls in the wait and 0.6 s in the move. The second pass reuses the camera as the first
  // left it.
  for (float loadAfter : {0.2f, 0.6f}) {
    SCOPED_TRACE(loadAfter);
    const float solvedAt = engine::Time::time();
    levelCompleted.Raise();
    RunUntil(solvedAt, loadAfter);
    levelLoaded.Raise();
    // Longer than the wait and the move together, so a lift that survived the load would show.
    runtime.Seconds(1.5f);
    EXPECT_FLOAT_EQ(y(), -1.5f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, fitted());
  }
}

TEST_F(CameraControllerTest, StopsListeningWhenDestroyed) {
  engine::DestroyImmediate(cameraObject);
  levelCompleted.Raise();
  levelLoaded.Raise();
  runtime.Seconds(1.0f);
  // With the camera gone there is nothing to measure; the test passes by getting here without a
  // crash.
  SUCCEED();
}

}  // namespace
}  // namespace lastpiece
