/*
 * Checks the controller that opens the welcome window on a first play and the completed screen
 * after a solve, both half a second late. A solve also clears the first-play flag at once, before
 * the delay has run. The tests count frames of 1/8 s to pin the delay, and turn the component off
 * to see that it then ignores solves.
 */
#include "game_ui/game_view_controller.h"

#include "game_ui_fixture.h"

namespace lastpiece {
namespace {

class GameViewControllerTest : public testing::GameUiTest {
 protected:
  // Runs no frame itself, so each test decides when the view starts. The completed screen is
  // created even when it is not wired, so a test can check that it stayed closed.
  void Build(bool firstTime, bool withCompletedScreen = true) {
    isFirstTimePlaying.SetValue(firstTime);
    completedScreen = engine::GameObject::Create("LevelCompleted", nullptr, false);
    welcomeWindow = engine::GameObject::Create("Welcome", nullptr, false);
    engine::GameObject* go = Inactive("GameView");
    view = go->AddComponent<GameViewController>();
    view->_levelCompletedScreenGO = withCompletedScreen ? completedScreen : nullptr;
    view->_welcomeWindowGO = welcomeWindow;
    view->_levelCompletedEvent = &levelCompleted;
    view->_isFirstTimePlaying = &isFirstTimePlaying;
    go->SetActive(true);
  }

  engine::GameEvent levelCompleted{"levelCompletedEvent"};
  engine::BoolVariable isFirstTimePlaying{"isFirstTimePlaying", true};
  engine::GameObject* completedScreen = nullptr;
  engine::GameObject* welcomeWindow = nullptr;
  GameViewController* view = nullptr;
};

TEST_F(GameViewControllerTest, WelcomeWindowOpensHalfASecondAfterStartOnAFirstPlay) {
  Build(true);
  rt.Frames(3);  // the first frame starts it; 0.375 s after that
  EXPECT_FALSE(welcomeWindow->activeSelf());
  // Five frames in all: one for the start and four of 1/8 s for the delay.
  rt.Frames(2);
  EXPECT_TRUE(welcomeWindow->activeSelf());
}

TEST_F(GameViewControllerTest, NoWelcomeWindowOnceThePlayerHasPlayed) {
  Build(false);
  rt.Seconds(2);
  EXPECT_FALSE(welcomeWindow->activeSelf());
}

TEST_F(GameViewControllerTest, EachSolveClearsTheFirstPlayFlagAndOpensTheScreenHalfASecondLater) {
  Build(true);
  rt.Frame();
  for (int solve = 0; solve < 2; ++solve) {  // the second one is a replay
    // Closes the screen from the previous pass, so the replay has to open it again.
    completedScreen->SetActive(false);
    levelCompleted.Raise();
    EXPECT_FALSE(isFirstTimePlaying.Value());
    rt.Frames(3);
    EXPECT_FALSE(completedScreen->activeSelf()) << "solve " << solve;
    rt.Frame();
    EXPECT_TRUE(completedScreen->activeSelf()) << "solve " << solve;
  }
}

TEST_F(GameViewControllerTest, WithoutACompletedScreenASolveOnlyClearsTheFlag) {
  Build(true, false);
  rt.Frame();
  levelCompleted.Raise();
  rt.Seconds(1);
  EXPECT_FALSE(isFirstTimePlaying.Value());
  EXPECT_FALSE(completedScreen->activeSelf());
}

// Only the component is disabled; its object stays active. The flag is set to true by hand, so a
// solve that was wrongly heard would show up as a cleared flag.
TEST_F(GameViewControllerTest, ADisabledViewIgnoresSolves) {
  Build(false);
  rt.Frame();
  view->set_enabled(false);
  isFirstTimePlaying.SetValue(true);
  levelCompleted.Raise();
  rt.Seconds(1);
  EXPECT_TRUE(isFirstTimePlaying.Value());
  EXPECT_FALSE(completedScreen->activeSelf());
  // Enabling it again must bring the listener back.
  view->set_enabled(true);
  levelCompleted.Raise();
  rt.Seconds(1);
  EXPECT_TRUE(completedScreen->activeSelf());
}

}  // namespace
}  // namespace lastpiece
