/*
 * Drives the start screen by tapping its named objects and reads the results from the screen, the
 * shared values or the engine. The tests cover choosing a puzzle and returning, resetting
 * progress, quitting, sliding between pages and opening links. Taps that open or slide something
 * are followed by a stretch of run time, so the next lookup finds the new state. Progress is
 * carried between launches by the save that the tests of the fixture work on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "shell/puzzle_button_controller.h"
#include "shell/puzzles_scroll_ui.h"

namespace lastpiece::testing {
namespace {

class StartScreenTest : public E2eTest {
 protected:
  // The icon of the 1-based puzzle number on the puzzle page.
  static PuzzleButtonController* Icon(int number) {
    // Object names count from 1 and the puzzle list from 0, so "Level 3" is the icon of
    // puzzles[2].
    engine::GameObject* icon = ShownObject("Level " + std::to_string(number));
    return icon ? icon->GetComponent<PuzzleButtonController>() : nullptr;
  }
  // Gives an empty text when the card or its count is not shown, so a comparison with a text such
  // as "0/40" fails instead of following a null pointer.
  static std::string CountShown(const std::string& card) {
    engine::GameObject* go = ShownObject(card);
    engine::GameObject* count = go ? go->FindChild("Count") : nullptr;
    return count ? count->GetComponent<engine::UIText>()->text : "";
  }
  // Opens the set's puzzle page and lets the slide end.
  bool OpenPuzzles(const std::string& card) {
    // The result is false both when the card can't be tapped and when the first icon is missing
    // after the slide, so callers must assert it before using an icon.
    if (!TapWhenShown(card)) return false;
    runtime->Seconds(1);
    return Icon(1) != nullptr;
  }
};

TEST_F(StartScreenTest, APuzzleChosenOnStartIsPlayedAndShowsSolvedBackOnStart) {
  const PuzzleSetDefinition easy = Set(Difficult::Easy);
  // Puzzle 3 is played and Next then loads puzzle 4, so the set needs at least four.
  ASSERT_GE(easy.puzzles.size(), 4u);
  const std::vector<Move> solution = Solution(easy.puzzles[2]);
  ASSERT_FALSE(solution.empty());

  ASSERT_TRUE(LaunchToStart());
  EXPECT_EQ(CountShown("EasyCard"), "0/" + std::to_string(easy.puzzles.size()));
  ASSERT_TRUE(OpenPuzzles("EasyCard"));
  ASSERT_NE(Icon(3), nullptr);
  EXPECT_FALSE(Icon(3)->_starIconEnabled->enabled());
  ASSERT_TRUE(TapWhenShown("Level 3"));
  ASSERT_TRUE(TapWhenShown("White"));
  ASSERT_TRUE(RunUntil([] { return OnScreen(SceneIndexes::GAME_SCREEN) && ClockRunning(); }, 10));
  EXPECT_EQ(LoadedGuid(), easy.puzzles[2].guid);
  EXPECT_FALSE(Shared(keys::isBlack).Value());

  Play(solution);
  ASSERT_TRUE(PressNextWhenShown());
  // Puzzle 4 is loaded but left unsolved, which lets the star check below tell a solved puzzle
  // from one that was merely opened.
  ASSERT_TRUE(RunUntil([&] { return LoadedGuid() == easy.puzzles[3].guid && ClockRunning(); }, 10));
  ASSERT_TRUE(TapWhenShown("MenuButton"));
  runtime->Seconds(0.5f);
  ASSERT_TRUE(TapWhenShown("BackToStart"));
  ASSERT_TRUE(RunUntil([] { return OnScreen(SceneIndexes::START_SCREEN); }, 10));
  ASSERT_TRUE(WipeOver());

  EXPECT_EQ(CountShown("EasyCard"), "1/" + std::to_string(easy.puzzles.size()));
  ASSERT_TRUE(OpenPuzzles("EasyCard"));
  for (int number = 1; number <= 4; ++number) {
    ASSERT_NE(Icon(number), nullptr) << number;
    // Exactly one of the first four stars may be lit. The neighbours are checked too, so a star
    // that is off by one place is caught.
    EXPECT_EQ(Icon(number)->_starIconEnabled->enabled(), number == 3) << number;
  }
}

TEST_F(StartScreenTest, ResettingProgressEmptiesTheBarsAndTheStars) {
  const PuzzleSetDefinition easy = Set(Difficult::Easy);
  const std::vector<Move> solution = Solution(easy.puzzles[0]);
  ASSERT_TRUE(Launch({Difficult::Easy, 0}));
  Play(solution);
  ASSERT_TRUE(RunUntil([] { return NextButton() != nullptr; }, 10));

  ASSERT_TRUE(LaunchToStart());  // the same save, started again
  // This confirms that there is progress to lose; without it, the "0/" check after the reset could
  // pass on a save that never held a solve.
  EXPECT_EQ(CountShown("EasyCard"), "1/" + std::to_string(easy.puzzles.size()));
  ASSERT_TRUE(TapWhenShown("ResetProgress"));
  runtime->Seconds(0.5f);
  ASSERT_TRUE(TapWhenShown("ResetConfirm"));
  runtime->Seconds(0.5f);
  EXPECT_EQ(CountShown("EasyCard"), "0/" + std::to_string(easy.puzzles.size()));
  ASSERT_TRUE(OpenPuzzles("EasyCard"));
  EXPECT_FALSE(Icon(1)->_starIconEnabled->enabled());
}

TEST_F(StartScreenTest, TheQuitConfirmationEndsTheApp) {
  ASSERT_TRUE(LaunchToStart());
  ASSERT_TRUE(TapWhenShown("Quit"));
  runtime->Seconds(0.5f);
  // The first tap may only bring up the question. The quit request must come from the confirmation
  // alone.
  EXPECT_FALSE(engine::Engine::Current().quitRequested());
  ASSERT_TRUE(TapWhenShown("QuitConfirm"));
  EXPECT_TRUE(engine::Engine::Current().quitRequested());
}

TEST_F(StartScreenTest, TheTabsSlideToTheThemeAndAchievementPages) {
  ASSERT_TRUE(LaunchToStart());
  // Reads a page's horizontal position. The page must be shown, because the result of the lookup
  // is used without a check.
  const auto x = [](const char* page) {
    return ShownObject(page)->GetComponent<engine::RectTransform>()->anchoredPosition().x;
  };
  EXPECT_FLOAT_EQ(x("SelectLevelPage"), 0);
  ASSERT_TRUE(TapWhenShown("BoardsTab"));
  runtime->Seconds(1);
  EXPECT_FLOAT_EQ(x("ChessBoardsPage"), 0);
  // The page that was left has to end up beyond 1080 to the right, not just make room for the new
  // one.
  EXPECT_GT(x("SelectLevelPage"), 1080);
  ASSERT_TRUE(TapWhenShown("AchievementsTab"));
  runtime->Seconds(1);
  EXPECT_FLOAT_EQ(x("AchievementsPage"), 0);
  EXPECT_GT(x("ChessBoardsPage"), 1080);
  ASSERT_TRUE(TapWhenShown("PlayTab"));
  runtime->Seconds(1);
  EXPECT_FLOAT_EQ(x("SelectLevelPage"), 0);
}

TEST_F(StartScreenTest, TheLinksHandTheConfiguredAddressesToTheBrowser) {
  std::vector<std::vector<std::string>> opened;
  // Records each command instead of running it, and returns true to report it as launched, so no
  // browser opens during the test.
  engine::SetUrlLauncher([&opened](const std::vector<std::string>& argv) {
    opened.push_back(argv);
    return true;
  });
  ASSERT_TRUE(LaunchToStart());
  ASSERT_TRUE(TapWhenShown("PrivacyPolicy"));
  ASSERT_TRUE(TapWhenShown("TermsOfService"));
  // The launcher holds a reference to the local list, so it is taken out before that list goes out
  // of scope.
  engine::SetUrlLauncher({});
  const GameContent& content = LoadGameContent();
  // The commands are compared in the order of the taps: the privacy policy first, then the terms.
  EXPECT_EQ(opened,
            (std::vector<std::vector<std::string>>{{"xdg-open", content.links.privacyPolicy},
                                                   {"xdg-open", content.links.termsOfService}}));
}

}  // namespace
}  // namespace lastpiece::testing
