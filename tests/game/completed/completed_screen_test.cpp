/*
 * Builds the completed screen with a camera in a headless world and drives it from outside: set
 * the shared variables, open the screen or raise an event, run time forward, read the results.
 * SetUp leaves the screen closed and hooks counters to the next-level and save events. Opening is
 * what starts the payout, so tests set the solve data before SetActive(true). Coins reach the
 * balance through flying copies, so the balance is read once the flights have had time to land.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/camera_controller.h"
#include "board/level_completed_info_ui.h"
#include "board/resource_manager.h"
#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runtime.h"
#include "engine/localization/localization_settings.h"
#include "engine/render2d/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "foundation/shared_keys.h"
#include "screens/game_screen_completed.h"

namespace lastpiece {
namespace {

class CompletedScreenTest : public ::testing::Test {
 protected:
  // As x, y, width and height this spans -0.85 to 3.85 across and -3.85 to 0.85 up. Its centre,
  // -0.85 + 4.7 / 2 = 1.5 and -3.85 + 4.7 / 2 = -1.5, is where SetUp puts the camera.
  static constexpr engine::Rect kView{-0.85f, -3.85f, 4.7f, 4.7f};

  // The window size reaches the runtime in the initialiser list, so a subclass can choose another
  // one before SetUp builds anything.
  explicit CompletedScreenTest(int width = 1080, int height = 1920)
      : runtime(1.0f / 60, width, height) {}

  // Declared first and so destroyed last, after the members that point into its world.
  engine::HeadlessRuntime runtime;
  engine::GameObject* cameraObject = nullptr;
  CompletedScreen built;
  int nextRequests = 0;
  int saves = 0;

  void SetUp() override {
    // Loaded ahead of the build, so the string tables are there when the screen's texts are made.
    engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
    // As a screen builder runs: the life cycle waits for the whole screen.
    runtime.engine().world().BeginHold();
    cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({1.5f, -1.5f, -10});
    cameraObject->AddComponent<engine::Camera>();
    built = BuildCompletedScreen(cameraObject, kView);
    runtime.engine().world().EndHold();
    // The listeners join after the build, so the counters start from a finished screen.
    Shared(keys::loadNextLevelEvent).AddListener([this] { ++nextRequests; });
    Shared(keys::saveGameDataEvent).AddListener([this] { ++saves; });
  }
  void TearDown() override { engine::LocalizationSettings::Reset(); }

  // 20 completion points plus floor(45 x 20 / 60) + 1 = 16 time points make 36 coins. The
  // already-solved flag has to be false, as a level solved before pays nothing.
  void FirstSolve() {
    Shared(keys::currentLevelCompletedPoints).SetValue(20);
    Shared(keys::isCurrentLevelAlreadySolved).SetValue(false);
    Shared(keys::currentStartTimerSecondsValue).SetValue(60);
    Shared(keys::currentTimeRemaining).SetValue(45);
    Shared(keys::currentMaxTimePoints).SetValue(20);  // 16 time points
  }

  engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    return root->FindInHierarchy(name);
  }

  // Press and release get a frame each, so the input code meets them as two separate steps. The
  // point comes from the laid-out rectangle, so it follows the button wherever the canvas puts it.
  void Click(engine::GameObject* target) {
    const engine::Rect r = target->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    runtime.PointerDown(centre);
    runtime.Frame();
    runtime.PointerUp(centre);
    runtime.Frame();
  }
};

TEST_F(CompletedScreenTest, BuildsAClosedScreenACoinIconAndAFittedCamera) {
  ASSERT_NE(built.levelCompletedScreen, nullptr);
  EXPECT_FALSE(built.levelCompletedScreen->activeSelf());
  ASSERT_NE(built.coinIcon, nullptr);
  EXPECT_EQ(ResourceManager::Instance(), built.resourceManager);
  ASSERT_NE(built.cameraController, nullptr);
  EXPECT_FLOAT_EQ(cameraObject->GetComponent<engine::Camera>()->orthographicSize,
                  CameraController::FitOrthographicSize(1080.0f / 1920, kView));
  // The coin icon sits at the top right of the screen.
  const engine::Rect icon = built.coinIcon->WorldRect();
  EXPECT_GT(icon.x, 1080 * 0.8f);
  EXPECT_GT(icon.y, 1920 * 0.85f);
}

TEST_F(CompletedScreenTest, OpeningRunsThePayoutAndNextMovesOn) {
  FirstSolve();
  auto& coins = Shared(keys::coinAmount);
  built.levelCompletedScreen->SetActive(true);
  engine::GameObject* next = Find(built.levelCompletedScreen, "NextButton");
  ASSERT_NE(next, nullptr);
  // Two counts of one second and the 0.6 s wait for Next end at about 2.6 s, and the last 0.4 s
  // flights land around 2.4 s, so 3.5 s leaves room for both.
  runtime.Seconds(3.5f);
  EXPECT_EQ(Shared(keys::totalCoinsEarned).Value(), 36);
  // The earned total is raised up front and the balance by landing copies, so finding 20 + 16 = 36
  // in both shows that no coin was lost in the air.
  EXPECT_EQ(coins.Value(), 36);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(
      Find(built.levelCompletedScreen, "CompletionPoints")->GetComponent<engine::UIText>()->text,
      "20");
  EXPECT_EQ(Find(built.levelCompletedScreen, "TimePoints")->GetComponent<engine::UIText>()->text,
            "16");
  ASSERT_TRUE(next->activeInHierarchy());
  Click(next);
  EXPECT_EQ(nextRequests, 1);

  Shared(keys::levelLoaded).Raise();
  EXPECT_FALSE(built.levelCompletedScreen->activeSelf());
}

TEST_F(CompletedScreenTest, TheTextsComeFromTheCompletedTable) {
  // The screen is still closed here, so the search has to reach objects under an inactive root.
  engine::GameObject* title = Find(built.levelCompletedScreen, "Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::UIText>()->text,
            engine::LocalizationSettings::GetLocalizedString("Completed", "Title"));
  // The check above would also hold if both sides fell back to the same placeholder; the literal
  // pins the actual English text.
  EXPECT_EQ(title->GetComponent<engine::UIText>()->text, "Puzzle solved!");
}

TEST_F(CompletedScreenTest, TheBoardShrinksBelowThePanelAfterASolveAndComesBackOnALoad) {
  auto* camera = cameraObject->GetComponent<engine::Camera>();
  const float fitted = camera->orthographicSize;
  Shared(keys::levelCompletedEvent).Raise();
  runtime.Seconds(1.0f);
  // The view area now spans the band between the bottom buttons and the panel.
  const float bottom = camera->WorldToViewportPoint({0, kView.y, 0}).y;
  const float top = camera->WorldToViewportPoint({0, kView.y + kView.height, 0}).y;
  // Viewport y runs from 0 to 1, so times 1920 it is in pixels. The 4.7 units of the view fill 680
  // - 380 = 300 of them, which makes the whole camera picture 4.7 x 1920 / 300, about 30 units
  // tall.
  EXPECT_NEAR(bottom * 1920, 380, 1);
  EXPECT_NEAR(top * 1920, 680, 1);
  const engine::Rect panel =
      Find(built.levelCompletedScreen, "Panel")->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_GT(panel.y, top * 1920);
  Shared(keys::levelLoaded).Raise();
  // No frame runs between the event and these checks, so a load has to put the camera back at
  // once, not by another slide.
  EXPECT_FLOAT_EQ(cameraObject->transform().position().y, -1.5f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, fitted);
}

TEST_F(CompletedScreenTest, AReplayOffersNextAtOnceAfterTheOpening) {
  Shared(keys::currentLevelCompletedPoints).SetValue(0);
  built.levelCompletedScreen->SetActive(true);
  engine::GameObject* next = Find(built.levelCompletedScreen, "NextButton");
  EXPECT_FALSE(next->activeSelf());
  // A paid solve offers Next after about 2.6 s, so finding it within half a count shows that the
  // counts were skipped.
  runtime.Seconds(LevelCompletedInfoUI::kCountSeconds / 2);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_EQ(Shared(keys::coinAmount).Value(), 0);
  EXPECT_EQ(saves, 0);
}

// A window smaller than the reference: the coins still leave from the row's icon, at the
// canvas's scale.
class SmallWindowTest : public CompletedScreenTest {
 protected:
  // Half the reference size both ways, which makes the canvas scale 0.5.
  SmallWindowTest() : CompletedScreenTest(540, 960) {}
};

TEST_F(SmallWindowTest, CoinsLeaveFromTheRowIconAtTheCanvasScale) {
  FirstSolve();
  built.levelCompletedScreen->SetActive(true);
  // Copies are made under the coin icon's parent, so that is where the loop below looks for them.
  engine::GameObject* iconPos = built.coinIcon->gameObject()->parent();
  engine::GameObject* rowIcon = Find(built.levelCompletedScreen, "CompletionCoinIconParent");
  ASSERT_NE(rowIcon, nullptr);
  // Until the first copy takes off.
  engine::GameObject* copy = nullptr;
  // 120 frames are 2 s at 1/60 s. The bound turns a payout without copies into a failed ASSERT
  // instead of an endless loop.
  for (int i = 0; i < 120 && copy == nullptr; ++i) {
    runtime.Frame();
    copy = iconPos->FindChild("FlyingCoin");
  }
  ASSERT_NE(copy, nullptr);
  const engine::Vec3 start = rowIcon->transform().position();
  const engine::Vec3 now = copy->transform().position();
  // One frame of a 0.4 s flight has passed.
  EXPECT_LT(std::hypot(now.x - start.x, now.y - start.y), 60);
  const engine::Rect drawn = copy->GetComponent<engine::RectTransform>()->WorldRect();
  // 88 x 0.5 = 44 pixels; a copy that missed the canvas scale would be drawn 88 wide.
  EXPECT_NEAR(drawn.width, 88 * 0.5f, 1);
}

}  // namespace
}  // namespace lastpiece
