/*
 * Tests the whole game screen as it is built in code, with its windows, buttons and header working
 * together over shared channels. The fixture calls BuildGameScreenUI, then each test clicks
 * buttons or raises channels the way the rest of the game would, and checks windows, texts and
 * flags. Variables and channels are looked up by key, so a test and the screen reach the same
 * object. Many windows close with a fade, so tests let time pass before they expect them inactive.
 */
#include "screens/game_screen_ui.h"

#include "engine/anim/animator.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/game_window_manager.h"
#include "foundation/shared_keys.h"
#include "game_ui/display_piece_name_controller.h"
#include "game_ui/in_game_level_info_ui.h"
#include "screen_ui_fixture.h"

namespace lastpiece {
namespace {

using engine::BoolVariable;
using engine::GameEvent;

// Holds the screen's parts for one test. The completed screen is a plain inactive object passed in
// from outside, so a test sees only whether the game screen activates it.
class GameScreenUITest : public testing::ScreenUiTest {
 protected:
  // `firstPlay` unset leaves the flag to the screen, as before any statistics were loaded.
  void Build(std::optional<bool> firstPlay = false) {
    if (firstPlay) {
      // The flag has to exist before the screen is built, so that the screen finds this value
      // instead of falling back to its own default.
      engine::AssetRegistry::Instance().Create<BoolVariable>(keys::isFirstTimePlaying.Name(),
                                                             *firstPlay);
    }
    completedScreen = engine::GameObject::Create("LevelCompleted", nullptr, false);
    ui = BuildGameScreenUI(completedScreen);
    rt.Frame();
  }
  GameEvent& Channel(SharedKey<GameEvent> key) { return Shared(key); }

  engine::GameObject* completedScreen = nullptr;
  GameScreenUI ui;
};

// Walks the full first-play path: welcome window, tutorial, replay and close. The flag is left
// unset, which has to count as a first play.
TEST_F(GameScreenUITest, AFirstPlayWelcomesAndLeadsToTheTutorial) {
  Build(std::nullopt);
  EXPECT_FALSE(ui.welcomeWindow->activeSelf());
  rt.Seconds(0.5f);
  ASSERT_TRUE(ui.welcomeWindow->activeSelf());
  EXPECT_TRUE(GameWindowManager::HasOpenWindow());

  Click(ButtonIn(ui.welcomeWindow, "HowToPlay"));
  // The tutorial is open at once, while the welcome window is checked only later, after it has had
  // time to close.
  EXPECT_TRUE(ui.tutorialWindow->activeSelf());
  rt.Frame();
  auto* demo = Find(ui.tutorialWindow, "Demo")->GetComponent<engine::Animator>();
  EXPECT_EQ(demo->currentStateName(), "Play");
  // Long enough for the demo animation to run through "Play" and come to rest in "Done".
  rt.Seconds(4);
  EXPECT_FALSE(ui.welcomeWindow->activeSelf());
  EXPECT_EQ(demo->currentStateName(), "Done");

  Click(ButtonIn(ui.tutorialWindow, "Replay"));
  // Replay takes effect within the click; no frame passes before the state is read.
  EXPECT_EQ(demo->currentStateName(), "Play");
  Click(ButtonIn(ui.tutorialWindow, "GotIt"));
  rt.Seconds(0.5f);
  EXPECT_FALSE(ui.tutorialWindow->activeSelf());
  EXPECT_FALSE(GameWindowManager::HasOpenWindow());
}

TEST_F(GameScreenUITest, NoWelcomeForAPlayerWhoHasPlayed) {
  Build(false);
  rt.Seconds(1);
  EXPECT_FALSE(ui.welcomeWindow->activeSelf());
}

// The index counts from 0 and the header from 1, so index 3 reads "#4". The index is set before
// the channel is raised, because the header takes its text in answer to the raise.
TEST_F(GameScreenUITest, HeaderNamesTheSetAndThePuzzleNumber) {
  Build();
  Shared(keys::currentLevelIndex).SetValue(3);
  Channel(keys::newLevelEvent).Raise();
  rt.Seconds(0.5f);
  EXPECT_EQ(ui.levelInfo->_levelText->text, "EASY #4");
  EXPECT_NE(ui.levelInfo->_levelIcon->sprite, nullptr);
  EXPECT_EQ(ui.levelInfo->GetComponent<engine::CanvasGroup>()->alpha, 1);
}

TEST_F(GameScreenUITest, AHeldPieceNameTakesTheHeadersPlace) {
  Build();
  // Brings the header up first, so its alpha of 0 at the end means it gave way to the name.
  Channel(keys::newLevelEvent).Raise();
  rt.Seconds(1);
  Shared(keys::displayPieceNameEvent).Raise(std::string("Knight"));
  rt.Seconds(1);
  EXPECT_EQ(ui.pieceName->_pieceNameText->text, "Knight");
  EXPECT_EQ(ui.pieceName->GetComponent<engine::CanvasGroup>()->alpha, 1);
  EXPECT_EQ(ui.levelInfo->GetComponent<engine::CanvasGroup>()->alpha, 0);
}

// Runs the same steps for both hints. Each button must set its own flag, leave the other one alone
// and ask for exactly one reload.
TEST_F(GameScreenUITest, EachHintButtonRequestsItsHintAndARestart) {
  const struct {
    const char* button;
    SharedKey<BoolVariable> hint;
    SharedKey<BoolVariable> other;
  } cases[] = {{"FirstMove", keys::showFirstMove, keys::showLastPiece},
               {"LastPiece", keys::showLastPiece, keys::showFirstMove}};
  Build();
  int reloads = 0;
  Channel(keys::reloadLevelEvent).AddListener([&reloads] { ++reloads; });
  for (const auto& c : cases) {
    // The previous case leaves its flag set, since nothing here consumes it as a load would, so
    // both are cleared by hand.
    Shared(c.hint).SetValue(false);
    Shared(c.other).SetValue(false);
    reloads = 0;
    Click(ui.hintButton);
    ASSERT_TRUE(ui.hintWindow->activeSelf()) << c.button;
    EXPECT_TRUE(GameWindowManager::HasOpenWindow());
    Click(ButtonIn(ui.hintWindow, c.button));
    EXPECT_TRUE(Shared(c.hint).Value()) << c.button;
    EXPECT_FALSE(Shared(c.other).Value()) << c.button;
    EXPECT_EQ(reloads, 1) << c.button;
    Channel(keys::closeAllOpenWindowsEvent).Raise();  // as the loader does at the load
    // The window must be fully closed before the next case clicks the hint button again.
    rt.Seconds(0.5f);                                 // its closing fade
    EXPECT_FALSE(ui.hintWindow->activeSelf()) << c.button;
  }
}

TEST_F(GameScreenUITest, CancelClosesTheHintWindowWithoutAHint) {
  Build();
  Click(ui.hintButton);
  Click(ButtonIn(ui.hintWindow, "Cancel"));
  rt.Seconds(0.5f);
  EXPECT_FALSE(ui.hintWindow->activeSelf());
  EXPECT_FALSE(Shared(keys::showFirstMove).Value());
  EXPECT_FALSE(Shared(keys::showLastPiece).Value());
}

// One list collects four channels, which checks their order across the opening of the menu and
// both button clicks: the saves come with the opening, before any button is pressed.
TEST_F(GameScreenUITest, MenuSavesAnUnsolvedPuzzleThenRestartsOrLeaves) {
  Build();
  std::vector<std::string> order;
  for (SharedKey<GameEvent> key : {keys::saveCurrentPuzzleInstance, keys::saveGameDataEvent,
                                   keys::reloadLevelEvent, keys::loadStartSceneEvent}) {
    // The key is captured by value because the loop variable ends with each pass; the list is
    // captured by reference so that all listeners share it.
    Channel(key).AddListener([&order, key] { order.push_back(key.Name()); });
  }
  Shared(keys::isCurrentLevelAlreadySolved).SetValue(false);
  Click(ui.menuButton);
  EXPECT_TRUE(ui.menu->activeSelf());
  EXPECT_TRUE(GameWindowManager::HasOpenWindow());
  Click(ButtonIn(ui.menu, "Restart"));
  Click(ButtonIn(ui.menu, "BackToStart"));
  EXPECT_EQ(order, (std::vector<std::string>{"saveCurrentPuzzleInstance", "saveGameDataEvent",
                                             "reloadLevelEvent", "loadStartSceneEvent"}));
  // Close-all shuts the menu within the raise, so no time passes before the checks, unlike the
  // Resume button below.
  Channel(keys::closeAllOpenWindowsEvent).Raise();
  EXPECT_FALSE(ui.menu->activeSelf());
  EXPECT_FALSE(GameWindowManager::HasOpenWindow());
}

TEST_F(GameScreenUITest, MenuOnASolvedPuzzleSavesNothingAndResumeCloses) {
  Build();
  int saves = 0;
  Channel(keys::saveGameDataEvent).AddListener([&saves] { ++saves; });
  Shared(keys::isCurrentLevelAlreadySolved).SetValue(true);
  Click(ui.menuButton);
  Click(ButtonIn(ui.menu, "Resume"));
  rt.Seconds(0.5f);
  EXPECT_FALSE(ui.menu->activeSelf());
  EXPECT_EQ(saves, 0);
}

// Follows the undo button through a puzzle: off on a new level, on once the history holds a move,
// off again after the solve. The hint button is free until the solve.
TEST_F(GameScreenUITest, UndoFollowsTheHistoryAndSolvesLockTheButtons) {
  Build();
  int undos = 0;
  Channel(keys::undoMovementEvent).AddListener([&undos] { ++undos; });
  Channel(keys::newLevelEvent).Raise();
  EXPECT_FALSE(ui.undoButton->interactable);
  EXPECT_TRUE(ui.hintButton->interactable);

  // The flag is set before the update is raised, so the new value is in place when the listeners
  // run.
  Shared(keys::hasMovementInHistory).SetValue(true);
  Channel(keys::updateUIEvent).Raise();
  ASSERT_TRUE(ui.undoButton->interactable);
  Click(ui.undoButton);
  EXPECT_EQ(undos, 1);

  Channel(keys::levelCompletedEvent).Raise();
  EXPECT_FALSE(ui.undoButton->interactable);
  EXPECT_FALSE(ui.hintButton->interactable);
  // A click on a locked button must have no effect, so the hint window stays shut.
  Click(ui.hintButton);
  EXPECT_FALSE(ui.hintWindow->activeSelf());
}

// The delay is four frames: still closed after the third, open on the fourth.
TEST_F(GameScreenUITest, ASolveOpensTheCompletedScreenHalfASecondLater) {
  Build();
  Channel(keys::levelCompletedEvent).Raise();
  EXPECT_FALSE(Shared(keys::isFirstTimePlaying).Value());
  rt.Frames(3);
  EXPECT_FALSE(completedScreen->activeSelf());
  rt.Frame();
  EXPECT_TRUE(completedScreen->activeSelf());
}

}  // namespace
}  // namespace lastpiece
