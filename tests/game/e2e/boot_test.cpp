/*
 * Boots the app on an empty data folder and records each screen load and wipe start, so the tests
 * can compare the whole sequence and not just the final screen. Boot wires the recorders before
 * the first frame runs; the tests then advance the runtime and read what was collected. The
 * recorders capture the test object, so the runtime has to go first, which the fixture's TearDown
 * does before the members are destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "engine/core/find.h"
#include "engine/core/screens.h"
#include "engine/platform/data_folder.h"
#include "engine/storage/temp_folder.h"
#include "puzzle/scene_indexes.h"
#include "services/in_app_review_manager.h"
#include "shell/intro_scene_controller.h"
#include "shell/rate_window_controller.h"

namespace lastpiece::testing {
namespace {

// The app's screens from the first frame: the intro on the manager screen hands over behind the
// wipe, once, to "Start" or to a puzzle chosen at launch.
class BootTest : public E2eTest {
 protected:
  // Hides the fixture's Boot and writes no save file, so the game starts as on a first launch.
  void Boot(const std::optional<LaunchChoice>& launch) {
    engine::DataFolder::SetOverride(folder.path());
    runtime = std::make_unique<engine::HeadlessRuntime>();
    RegisterGameScreens(launch);
    engine::ScreenManager::Get().AddScreenLoadedListener(
        [this](int, const std::string& name) { screens.push_back(name); });
    Shared(keys::startWipeEvent).AddListener([this] { ++wipes; });
  }
  ~BootTest() override { engine::DataFolder::SetOverride({}); }

  engine::storage_testing::TempFolder folder;
  std::vector<std::string> screens;
  int wipes = 0;
};

TEST_F(BootTest, TheIntroHandsOverToStartBehindOneWipe) {
  Boot(std::nullopt);
  runtime->Frame();
  EXPECT_EQ(engine::ScreenManager::Get().activeScreenName(), SceneName(SceneIndexes::MANAGER));
  ASSERT_NE(engine::FindObjectOfType<IntroSceneController>(), nullptr);
  // The handover has to fall between 3.5 s and 7.5 s: no wipe yet here, then up to 4 s more.
  runtime->Seconds(3.5f);
  EXPECT_EQ(wipes, 0);
  ASSERT_TRUE(RunUntil([] { return OnScreen(SceneIndexes::START_SCREEN); }, 4));
  EXPECT_EQ(wipes, 1);
  // Time for a repeated handover to show up as a third entry in screens.
  runtime->Seconds(2);
  EXPECT_EQ(screens, (std::vector<std::string>{SceneName(SceneIndexes::MANAGER),
                                               SceneName(SceneIndexes::START_SCREEN)}));
  EXPECT_EQ(engine::FindObjectOfType<IntroSceneController>(), nullptr);
  // The first visit of "Start" is counted, and no rating window opens so early.
  auto* review = engine::FindObjectOfType<InAppReviewManager>();
  ASSERT_NE(review, nullptr);
  EXPECT_EQ(review->launchCount(), 1);
  EXPECT_EQ(engine::FindObjectOfType<RateWindowController>(), nullptr);
}

TEST_F(BootTest, APuzzleChosenAtLaunchFollowsTheIntroWithoutTheStartScreen) {
  Boot(LaunchChoice{Difficult::Expert, 2});
  // With no save to mark a returning player, the flag is set here, before the first frame.
  Shared(keys::isFirstTimePlaying).SetValue(false);
  ASSERT_TRUE(RunUntil([] { return OnScreen(SceneIndexes::GAME_SCREEN) && ClockRunning(); }, 10));
  EXPECT_EQ(screens, (std::vector<std::string>{SceneName(SceneIndexes::MANAGER),
                                               SceneName(SceneIndexes::GAME_SCREEN)}));
  EXPECT_EQ(wipes, 1);
  // The launch index counts from zero, so 2 is the third Expert puzzle.
  EXPECT_EQ(LoadedGuid(), Set(Difficult::Expert).puzzles[2].guid);
}

}  // namespace
}  // namespace lastpiece::testing
