/*
 * Runs the complete play-as window, as the screen builder makes it, on the shipped content. Real
 * pointer clicks go to its buttons, and the shared assets looked up by key carry the puzzle number
 * in and the load request out. A listener stores each requested index with the colour flag as it
 * stood at that moment. Clicks need the window open, so tests start with ClickPuzzleIcon.
 */
#include "screens/play_as_window.h"

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/localization/localization_settings.h"
#include "engine/platform/random.h"
#include "engine/ui/canvas.h"
#include "foundation/game_window_manager.h"
#include "foundation/shared_keys.h"
#include "game_ui/play_as_window_controller.h"
#include "screen_ui_fixture.h"

namespace lastpiece {
namespace {

class PlayAsWindowBuilderTest : public testing::ScreenUiTest {
 protected:
  void SetUp() override {
    ScreenUiTest::SetUp();
    // Has to follow the base SetUp, which resets localization.
    engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
    engine::GameObject* canvas = engine::GameObject::Create("StartCanvas");
    canvas->AddComponent<engine::Canvas>();
    w = BuildPlayAsWindow(canvas);
    Shared(keys::loadLevelEvent).AddListener([this](int& index) {
      loads.push_back({index, Shared(keys::isBlack).Value()});
    });
  }

  // What a puzzle icon does: open the window, then send the puzzle's number.
  void ClickPuzzleIcon(int index) {
    w.modal.root->SetActive(true);
    Shared(keys::setupPlayAsWindowEvent).Raise(index);
    rt.Frame();
  }

  struct Load {
    int index;
    bool black;
    bool operator==(const Load&) const = default;
  };

  PlayAsWindow w;
  std::vector<Load> loads;
};

TEST_F(PlayAsWindowBuilderTest, StartsClosedAndOpensOnAPuzzleIcon) {
  EXPECT_FALSE(w.modal.root->activeSelf());
  ClickPuzzleIcon(6);
  EXPECT_TRUE(GameWindowManager::HasOpenWindow());
  EXPECT_EQ(w.controller->puzzleIndexToLoad(), 6);
}

TEST_F(PlayAsWindowBuilderTest, WhiteAndBlackStartThePuzzleInTheirColour) {
  ClickPuzzleIcon(2);
  // Nothing here answers the load event by closing windows, so the window stays open for the
  // second click.
  Click(w.black);
  Click(w.white);
  EXPECT_EQ(loads, (std::vector<Load>{{2, true}, {2, false}}));
}

TEST_F(PlayAsWindowBuilderTest, RandomDrawsOnEveryPress) {
  ClickPuzzleIcon(0);
  // Seeded after the window has opened, so draws made while opening could not shift the sequence.
  engine::Random::Seed(11);
  std::vector<Load> expected;
  for (int i = 0; i < 8; ++i) expected.push_back({0, engine::Random::Value() < 0.5f});
  engine::Random::Seed(11);
  // Each click must take one draw: an extra or missing one would move the later colours out of
  // step with the expected list.
  for (int i = 0; i < 8; ++i) Click(w.random);
  EXPECT_EQ(loads, expected);
}

TEST_F(PlayAsWindowBuilderTest, TheLoadClosesItAndCancelCloses) {
  ClickPuzzleIcon(1);
  Shared(keys::closeAllOpenWindowsEvent).Raise();
  rt.Seconds(0.5f);  // its closing fade
  EXPECT_FALSE(w.modal.root->activeSelf());
  // Opening it again also shows that a window closed by the event can be reused.
  ClickPuzzleIcon(1);
  Click(ButtonIn(w.modal.root, "Cancel"));
  rt.Seconds(0.5f);
  EXPECT_FALSE(w.modal.root->activeSelf());
  // Neither way of closing may start a puzzle.
  EXPECT_TRUE(loads.empty());
}

}  // namespace
}  // namespace lastpiece
