/*
 * Exercises the controller behind the choice of colour for a puzzle. A puzzle number arrives by
 * event and is kept; a later press sets the shared colour flag and raises the load event with that
 * number. The fixture's listener records both together, so the tests see what a level loader would
 * see at that moment.
 */
#include "game_ui/play_as_window_controller.h"

#include "engine/platform/random.h"
#include "foundation/game_window_controller.h"
#include "foundation/game_window_manager.h"
#include "game_ui_fixture.h"

namespace lastpiece {
namespace {

class PlayAsWindowTest : public testing::GameUiTest {
 protected:
  void SetUp() override {
    // Reads the flag while the event is being raised, so a recorded load is right only if the
    // controller sets the colour before it raises.
    loadLevel.AddListener([this](int& index) { loaded.push_back({index, isBlack.Value()}); });
    windowObject = Inactive("PlayAsWindow");
    window = windowObject->AddComponent<GameWindowController>();
    window->_closeAllOpenWindowsEvent = &closeAll;
    playAs = windowObject->AddComponent<PlayAsWindowController>();
    playAs->_isBlack = &isBlack;
    playAs->_loadLevelEvent = &loadLevel;
    playAs->_setupPlayAsWindowEvent = &setupPlayAsWindow;
  }

  // As a puzzle icon does it: open the window, then send the number.
  void ClickPuzzleIcon(int index) {
    windowObject->SetActive(true);
    setupPlayAsWindow.Raise(index);
  }

  struct Load {
    int index;
    bool black;
    // Lets the tests compare whole vectors of loads, order and count included.
    bool operator==(const Load&) const = default;
  };

  engine::BoolVariable isBlack{"isBlack"};
  engine::IntGameEvent loadLevel{"loadLevelEvent"};
  engine::IntGameEvent setupPlayAsWindow{"setupPlayAsWindowEvent"};
  engine::GameEvent closeAll{"closeAllOpenWindowsEvent"};
  engine::GameObject* windowObject = nullptr;
  GameWindowController* window = nullptr;
  PlayAsWindowController* playAs = nullptr;
  std::vector<Load> loaded;
};

TEST_F(PlayAsWindowTest, FindsItsOwnWindow) {
  windowObject->SetActive(true);
  // The fixture leaves this field unset, so the controller must have found the window on its own
  // object.
  EXPECT_EQ(playAs->_gameWindowController, window);
}

TEST_F(PlayAsWindowTest, TheFirstNumberArrivesAfterTheWindowOpens) {
  setupPlayAsWindow.Raise(7);  // not yet created: nobody listens
  ClickPuzzleIcon(3);
  EXPECT_EQ(playAs->puzzleIndexToLoad(), 3);
}

TEST_F(PlayAsWindowTest, WhiteAndBlackLoadTheLastNumberReceived) {
  ClickPuzzleIcon(2);
  playAs->LoadPuzzleAsBlackPiece();
  windowObject->SetActive(false);  // a closed window keeps its number and listens on
  setupPlayAsWindow.Raise(5);
  windowObject->SetActive(true);
  playAs->LoadPuzzleAsWhitePiece();
  // A second press repeats the load: the number is kept, not used up.
  playAs->LoadPuzzleAsWhitePiece();
  EXPECT_EQ(loaded, (std::vector<Load>{{2, true}, {5, false}, {5, false}}));
}

TEST_F(PlayAsWindowTest, RandomPlaysBlackForDrawsBelowOneHalfAndDrawsOnEveryPress) {
  ClickPuzzleIcon(1);
  bool sawBlack = false;
  bool sawWhite = false;
  // For each seed, two draws are read ahead and the generator is reseeded, so the two presses must
  // use up exactly those draws, one each. A draw of 0.5 itself counts as white.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(seed);
    const float first = engine::Random::Value();
    const float second = engine::Random::Value();
    engine::Random::Seed(seed);
    loaded.clear();
    playAs->LoadPuzzleAsRandomPiece();
    playAs->LoadPuzzleAsRandomPiece();
    ASSERT_EQ(loaded, (std::vector<Load>{{1, first < 0.5f}, {1, second < 0.5f}}))
        << "seed " << seed;
    sawBlack = sawBlack || first < 0.5f;
    sawWhite = sawWhite || first >= 0.5f;
  }
  // Guards the loop itself: the seeds must have produced both colours, or one branch would have
  // gone untested.
  EXPECT_TRUE(sawBlack && sawWhite);
}

TEST_F(PlayAsWindowTest, TheLoadersCloseAllShutsTheWindow) {
  ClickPuzzleIcon(0);
  EXPECT_TRUE(GameWindowManager::HasOpenWindow());
  closeAll.Raise();
  // No frame has run since the event, so this bare window closes at once.
  EXPECT_FALSE(windowObject->activeSelf());
  EXPECT_FALSE(GameWindowManager::HasOpenWindow());
}

TEST_F(PlayAsWindowTest, ADestroyedWindowStopsListening) {
  ClickPuzzleIcon(4);
  // Destroys the controller alone; the window object stays, and so does the event it had
  // subscribed to.
  engine::DestroyImmediate(playAs);
  setupPlayAsWindow.Raise(9);  // must not reach the destroyed component
  SUCCEED();
}

}  // namespace
}  // namespace lastpiece
