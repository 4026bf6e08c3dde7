/*
 * Checks how pages slide in and out, which page counts as current meanwhile, and when the puzzle
 * list is rebuilt. SetUp places four pages at the right parking position and starts the
 * controller, which brings the difficulty page to 0. The tests then open pages and step time
 * against a move duration of 0.5 seconds, reading positions halfway and after the end. A page
 * leaves to the left but is parked on the right afterwards, ready to slide in again.
 */
#include "shell/page_controller.h"

#include <string>
#include <vector>

#include "engine/assets/variable.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/game_ui/game_ui_fixture.h"
#include "puzzle/levels_so.h"
#include "puzzle/puzzle_so.h"

namespace lastpiece {
namespace {

using engine::GameObject;

// Parking positions left and right of the middle. At 2000 units they are further out than the 1080
// units of a page's width, so a parked page does not overlap the one at 0.
constexpr float kRight = 2000;
constexpr float kLeft = -2000;

class PageControllerTest : public testing::GameUiTest {
 protected:
  void SetUp() override {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* parent = GameObject::Create("Pages", canvas);
    parent->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1500});
    GameObject* owner = Inactive("PageController");
    pages = owner->AddComponent<PageController>();
    pages->_selectLevelPage = level = Page(parent, "Level", kRight);
    pages->_selectPuzzlePage = puzzle = Page(parent, "Puzzle", kRight);
    pages->_chessBoardsPage = boards = Page(parent, "Boards", kRight);
    pages->_achievementsPage = achievements = Page(parent, "Achievements", kRight);
    pages->_rightXPos = kRight;
    pages->_leftXPos = kLeft;
    pages->_moveDuration = &moveDuration;
    pages->_updatePuzzleListEvent = &updatePuzzleList;
    pages->_currentLevel = &current;
    pages->_easyLevel = &easy;
    pages->_expertLevel = &expert;
    // Expert gets a difficulty and a puzzle of its own, so a copy into `current` can be told from
    // the untouched Easy set.
    expert.difficult = Difficult::Expert;
    expert.puzzles = {&puzzleAsset};
    owner->SetActive(true);
    rt.Frame();  // start: the difficulty page is current in the middle
  }

  static engine::RectTransform* Page(GameObject* parent, const char* name, float x) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({1080, 1500});
    rect->SetAnchoredPosition({x, 0});
    return rect;
  }
  static float X(const engine::RectTransform* page) { return page->anchoredPosition().x; }

  engine::FloatVariable moveDuration{"moveDuration", 0.5f};
  engine::GameEvent updatePuzzleList{"updatePuzzleListEvent"};
  LevelsSO current{"CurrentLevels"};
  LevelsSO easy{"EasyLevels"};
  LevelsSO expert{"ExpertLevels"};
  PuzzleSO puzzleAsset;
  PageController* pages = nullptr;
  engine::RectTransform* level = nullptr;
  engine::RectTransform* puzzle = nullptr;
  engine::RectTransform* boards = nullptr;
  engine::RectTransform* achievements = nullptr;
};

TEST_F(PageControllerTest, ChoosingExpertSetsTheSetRebuildsTheListThenSlides) {
  EXPECT_EQ(pages->currentOpenPage(), level);
  EXPECT_FLOAT_EQ(X(level), 0);
  std::vector<std::string> atRebuild;
  // The listener records the state at the moment of the event. The set's name shows that the copy
  // is already done, and the position 2000 shows that the slide has not begun.
  updatePuzzleList.AddListener([&] {
    atRebuild.push_back(std::string(current.objectName()) + " puzzle page at " +
                        std::to_string(static_cast<int>(X(puzzle))));
  });
  pages->OpenExpertPuzzlesPage();
  EXPECT_EQ(current.difficult, Difficult::Expert);
  EXPECT_EQ(current.puzzles, expert.puzzles);
  EXPECT_EQ(atRebuild, std::vector<std::string>{"ExpertLevels puzzle page at 2000"});
  // The page was created second, at index 1 of its four siblings, and opening it moves it to 2.
  EXPECT_EQ(puzzle->transform().GetSiblingIndex(), 2);

  rt.Seconds(0.25f);  // halfway: both on their way, the old page still current
  EXPECT_LT(X(level), 0);
  EXPECT_LT(X(puzzle), kRight);
  EXPECT_EQ(pages->currentOpenPage(), level);
  // Together with the first step this makes 0.625 seconds, past the 0.5 of the slide, so the old
  // page has been moved from the left to its parking place.
  rt.Seconds(0.375f);
  EXPECT_FLOAT_EQ(X(level), kRight);
  EXPECT_FLOAT_EQ(X(puzzle), 0);
  EXPECT_EQ(pages->currentOpenPage(), puzzle);
}

TEST_F(PageControllerTest, ReopeningThePuzzlePageKeepsTheSetAndRebuilds) {
  pages->OpenEasyPuzzlesPage();
  rt.Seconds(1);
  // The set is replaced by hand after the Easy page was opened. If reopening the page copied a set
  // again, the Expert difficulty would be lost.
  current.CopyFrom(expert);
  int rebuilds = 0;
  // Added after the first opening, so the count covers just the way back to the difficulty page
  // and the reopening. A total of 1 means that going back raised no event.
  updatePuzzleList.AddListener([&rebuilds] { ++rebuilds; });
  pages->OpenSelectLevelPage();
  rt.Seconds(1);
  pages->OpenSelectPuzzlePage();
  rt.Seconds(1);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(current.difficult, Difficult::Expert);
  EXPECT_EQ(pages->currentOpenPage(), puzzle);
  EXPECT_FLOAT_EQ(X(level), kRight);
}

TEST_F(PageControllerTest, ASecondOpenOfTheSamePageDuringTheSlideLeavesItShown) {
  pages->OpenChessBoardsPage();
  rt.Seconds(0.25f);
  // At this point the difficulty page is still the current one, so the request names a page that
  // is on its way in but not yet current. It must not end up parked.
  pages->OpenChessBoardsPage();
  rt.Seconds(1);
  EXPECT_EQ(pages->currentOpenPage(), boards);
  EXPECT_FLOAT_EQ(X(boards), 0);
  EXPECT_FLOAT_EQ(X(level), kRight);
}

TEST_F(PageControllerTest, AnotherPageOpenedDuringTheSlideEndsCurrentWithTheOthersParked) {
  pages->OpenChessBoardsPage();
  rt.Seconds(0.25f);
  // Three pages are involved now: one leaving, one halfway in and one newly asked for. The halfway
  // page has to be parked too, or two pages would share the middle.
  pages->OpenAchievementsPage();
  rt.Seconds(1);
  EXPECT_EQ(pages->currentOpenPage(), achievements);
  EXPECT_FLOAT_EQ(X(achievements), 0);
  EXPECT_FLOAT_EQ(X(boards), kRight);
  EXPECT_FLOAT_EQ(X(level), kRight);
}

}  // namespace
}  // namespace lastpiece
