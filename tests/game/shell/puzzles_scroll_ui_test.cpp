/*
 * Checks how the puzzle list is cut into pages of icons and what those icons show and send. Build
 * makes puzzles with matching records, wires an inactive list to templates and events, and
 * activates it, at which point the grid panel of the page template is measured. Pages come into
 * being when the update event is raised, from the current set, and the view then turns to the page
 * of the puzzle after the last solved one. Puzzle numbers count from 0 in the records and events
 * but from 1 on the icons.
 */
#include "shell/puzzles_scroll_ui.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/template.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/game_ui/game_ui_fixture.h"
#include "puzzle/levels_so.h"
#include "puzzle/puzzle_so.h"
#include "puzzle/run_time_game_data.h"
#include "shell/puzzle_button_controller.h"

namespace lastpiece {
namespace {

using engine::GameObject;

// A list of `puzzles` Easy puzzles on pages whose grid panel is `grid` units large.
class PuzzlesScrollUITest : public testing::GameUiTest {
 protected:
  void Build(int puzzles, engine::Vec2 grid, engine::Vec2 cell = {283, 284},
             engine::Padding padding = {}) {
    for (int i = 0; i < puzzles; ++i) {
      assets.push_back(std::make_unique<PuzzleSO>("Puzzle" + std::to_string(i)));
      // The sets hold plain pointers, while `assets` owns the puzzles and keeps them alive for the
      // whole test.
      easy.puzzles.push_back(assets.back().get());
      auto record = std::make_shared<PuzzleInstance>();
      record->puzzleGuid = "guid-" + std::to_string(i);
      record->number = i;
      records->push_back(record);
    }
    current.CopyFrom(easy);
    data.easyLevelPuzzleInstances = records;

    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    window = GameObject::Create("PlayAsWindow", canvas, false);
    // The list is created inactive because the templates, cell size and padding must be known when
    // it is enabled. `amountPerPage` is already set after Build, without any event.
    GameObject* list = GameObject::Create("List", canvas, false);
    list->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 1000});
    view = list->AddComponent<engine::PageView>();
    scroll = list->AddComponent<PuzzlesScrollUI>();
    scroll->_cellSize = cell;
    scroll->_padding = padding;
    scroll->_canvas = canvas;
    // The builder captures `grid` by value because it is called again for later pages, after the
    // parameter of Build is gone.
    scroll->_levelHolder = std::make_shared<engine::Template>("Page", [grid] {
      GameObject* page = GameObject::Create("Page");
      page->AddComponent<engine::RectTransform>();
      GameObject* panel = GameObject::Create("GridPanel", page);
      panel->AddComponent<engine::RectTransform>()->SetSizeDelta(grid);
      return page;
    });
    scroll->_levelButton = std::make_shared<engine::Template>("Icon", [this] { return Icon(); });
    scroll->_playAsWindowController = window;
    scroll->_runtimeGameData = &data;
    scroll->_currentLevel = &current;
    scroll->_lastSolvedLevelEasy = &lastSolvedEasy;
    scroll->_updatePuzzleListEvent = &updatePuzzleList;
    list->SetActive(true);
  }

  GameObject* Icon() {
    GameObject* icon = GameObject::Create("Icon");
    icon->AddComponent<engine::RectTransform>();
    auto* background = icon->AddComponent<engine::UIImage>();
    icon->AddComponent<engine::Button>();
    auto* controller = icon->AddComponent<PuzzleButtonController>();
    controller->_backgroundEnabled = background;
    controller->_levelNumberEnabled =
        GameObject::Create("Number", icon)->AddComponent<engine::UIText>();
    controller->_starIconEnabled = GameObject::Create("On", icon)->AddComponent<engine::UIImage>();
    controller->_starIconDisabled =
        GameObject::Create("Off", icon)->AddComponent<engine::UIImage>();
    controller->_setupPlayAsWindowEvent = &setupPlayAs;
    controller->_savePuzzleInstanceGameEvent = &savePuzzle;
    return icon;
  }

  // The numbers shown on each page, page by page.
  std::vector<std::vector<std::string>> Shown() const {
    std::vector<std::vector<std::string>> pages;
    for (int p = 0; p < view->pageCount(); ++p) {
      GameObject* grid = view->page(p)->FindChild("GridPanel");
      std::vector<std::string> numbers;
      for (GameObject* icon : grid->children()) {
        // Destroyed icons can still stand among the children, and they must not count as shown.
        if (icon->destroyed()) continue;
        numbers.push_back(icon->GetComponent<PuzzleButtonController>()->_levelNumberEnabled->text);
      }
      pages.push_back(numbers);
    }
    return pages;
  }

  GameObject* IconAt(int page, int index) const {
    return view->page(page)->FindChild("GridPanel")->children()[static_cast<std::size_t>(index)];
  }

  std::vector<std::unique_ptr<PuzzleSO>> assets;
  LevelsSO easy{"EasyLevels"};
  LevelsSO current{"CurrentLevels"};
  RunTimeGameData data;
  std::shared_ptr<PuzzleInstanceList> records = std::make_shared<PuzzleInstanceList>();
  engine::IntVariable lastSolvedEasy{"lastSolvedLevelEasy"};
  engine::GameEvent updatePuzzleList{"updatePuzzleListEvent"};
  engine::IntGameEvent setupPlayAs{"setupPlayAsWindowEvent"};
  PuzzleInstanceGameEvent savePuzzle{"savePuzzleInstanceGameEvent"};
  GameObject* canvas = nullptr;
  GameObject* window = nullptr;
  engine::PageView* view = nullptr;
  PuzzlesScrollUI* scroll = nullptr;
};

// The expected counts fit, per axis, the side plus one cell, divided by the cell with its two
// paddings and rounded down. For 1000 x 700 that is 1283 / 283 = 4 and 984 / 284 = 3, so 12. For
// 880 x 1170 with paddings of 20 it is 1130 / 290 = 3 and 1420 / 290 = 4. An empty grid still
// gives 1, and one axis without room makes the product 0.
TEST(PuzzlesScrollUIGeometry, WholeCellsWithTheirPaddingsMakeAPage) {
  const struct {
    engine::Vec2 grid, cell;
    engine::Padding padding;
    int perPage;
  } cases[] = {
      {{1000, 700}, {283, 284}, {}, 12},                // 4 columns of 3 rows
      {{880, 1170}, {250, 250}, {20, 20, 20, 20}, 12},  // the start screen's 3 x 4
      {{0, 0}, {283, 284}, {}, 1},                      // the far edge gives a cell's room
      {{1000, 100}, {283, 284}, {0, 0, 300, 300}, 0},
      {{100, 1000}, {283, 284}, {200, 200, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PuzzlesScrollUI::AmountPerPage(c.grid, c.cell, c.padding), c.perPage)
        << c.grid.x << " x " << c.grid.y;
  }
}

TEST_F(PuzzlesScrollUITest, TheTemplatesGridPanelSetsTheIconsPerPage) {
  // No event is raised here: the measurement belongs to activating the list, not to building
  // pages.
  Build(12, {1000, 700});
  EXPECT_EQ(scroll->amountPerPage(), 12);
  EXPECT_FLOAT_EQ(scroll->gridPanelDimensions().width, 1000);
  EXPECT_FLOAT_EQ(scroll->gridPanelDimensions().height, 700);
}

TEST_F(PuzzlesScrollUITest, PagesAreFullButTheLastWhichTakesTheRest) {
  // A side of 600 holds three cells of 300, not two, because of the extra cell of room at the far
  // edge.
  Build(10, {600, 600}, {300, 300});  // 3 x 3 = 9 a page
  ASSERT_EQ(scroll->amountPerPage(), 9);
  updatePuzzleList.Raise();
  EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{
                         {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, {"10"}}));
  EXPECT_EQ(view->page(0)->name(), "Page-1");
  EXPECT_EQ(view->page(1)->name(), "Page-2");
  EXPECT_EQ(IconAt(1, 0)->name(), "Level 10");
  // The template's panel has just a RectTransform, so the grid layout was added by the list.
  EXPECT_NE(view->page(0)->FindChild("GridPanel")->GetComponent<engine::GridLayout>(), nullptr);
}

TEST_F(PuzzlesScrollUITest, ARebuildReplacesThePagesForTheCurrentSet) {
  // 18 is exactly two pages of 9, so a third, empty page would show as a wrong count.
  Build(18, {600, 600}, {300, 300});
  updatePuzzleList.Raise();
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[1].size(), 9u);
  updatePuzzleList.Raise();
  EXPECT_EQ(view->pageCount(), 2);
  EXPECT_EQ(Shown()[1].back(), "18");

  // A set without puzzles removes the pages and makes none.
  current.puzzles.clear();
  updatePuzzleList.Raise();
  EXPECT_EQ(view->pageCount(), 0);

  // Without a current set nothing changes.
  current.puzzles = easy.puzzles;
  // Brings the two pages back first, so that the next event, raised without a set, has something
  // it could wrongly remove.
  updatePuzzleList.Raise();
  scroll->_currentLevel = nullptr;
  updatePuzzleList.Raise();
  EXPECT_EQ(view->pageCount(), 2);
}

TEST_F(PuzzlesScrollUITest, TheListOpensOnThePageAfterTheLastSolve) {
  // The page is (last solved + 1) / 12, rounded down. 10 gives 11 / 12 = 0, while 11 is the last
  // icon of page 0 and gives 12 / 12 = 1. 39 is the last puzzle and gives 40 / 12 = 3, which still
  // exists because the fourth page is only partly filled.
  Build(40, {1000, 700});  // 12 a page, 4 pages
  const struct {
    int lastSolved;
    int page;
  } cases[] = {{0, 0}, {10, 0}, {11, 1}, {23, 2}, {38, 3}, {39, 3}};
  for (const auto& c : cases) {
    lastSolvedEasy.SetValue(c.lastSolved);
    updatePuzzleList.Raise();
    EXPECT_EQ(view->currentPage(), c.page) << "last solved " << c.lastSolved;
  }
}

TEST_F(PuzzlesScrollUITest, TheLastPuzzleSolvedLastOpensTheLastPageOfAFullSet) {
  // With full pages the same sum leads past the end: (35 + 1) / 12 = 3, but the pages are 0 to 2.
  // The view has to stay on page 2.
  Build(36, {1000, 700});  // three full pages
  lastSolvedEasy.SetValue(35);
  updatePuzzleList.Raise();
  EXPECT_EQ(view->pageCount(), 3);
  EXPECT_EQ(view->currentPage(), 2);
}

TEST_F(PuzzlesScrollUITest, TheListPositionWinsOverAStoredNumberAndIsStoredOnce) {
  Build(5, {1000, 700});
  (*records)[3]->number = 7;
  std::vector<std::string> stored;
  savePuzzle.AddListener([&stored](PuzzleInstance& r) { stored.push_back(r.puzzleGuid); });
  // Record 3 claims number 7. The rebuild corrects it to its place in the list and sends it out to
  // be saved. On the second rebuild number and place agree, so nothing more is sent.
  updatePuzzleList.Raise();
  EXPECT_EQ(Shown()[0][3], "4");
  EXPECT_EQ((*records)[3]->number, 3);
  EXPECT_EQ(stored, std::vector<std::string>{"guid-3"});
  updatePuzzleList.Raise();
  EXPECT_EQ(stored.size(), 1u);
}

TEST_F(PuzzlesScrollUITest, AClickOpensThePlayAsWindowBeforeSendingTheNumber) {
  Build(5, {1000, 700});
  updatePuzzleList.Raise();
  std::vector<std::string> seen;
  // The listener looks at the window while the event is being sent. It must be open by then, and
  // the number sent is 3 although the icon reads 4.
  setupPlayAs.AddListener([&](int number) {
    seen.push_back(std::to_string(number) + (window->activeSelf() ? " open" : " closed"));
  });
  IconAt(0, 3)->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(seen, std::vector<std::string>{"3 open"});
}

TEST_F(PuzzlesScrollUITest, ASolvedPuzzleShowsTheLitStar) {
  Build(2, {1000, 700});
  (*records)[1]->solved = true;
  updatePuzzleList.Raise();
  for (int i = 0; i < 2; ++i) {
    const auto* icon = IconAt(0, i)->GetComponent<PuzzleButtonController>();
    // The two star images swap with the solved state, while the background and the number stay on
    // for both puzzles.
    const bool solved = i == 1;
    EXPECT_EQ(icon->_starIconEnabled->enabled(), solved) << i;
    EXPECT_EQ(icon->_starIconDisabled->enabled(), !solved) << i;
    EXPECT_TRUE(icon->_backgroundEnabled->enabled());
    EXPECT_TRUE(icon->_levelNumberEnabled->enabled());
  }
}

TEST_F(PuzzlesScrollUITest, AHiddenListMissesARebuild) {
  Build(5, {1000, 700});
  scroll->gameObject()->SetActive(false);
  updatePuzzleList.Raise();
  // Showing the list again does not make up for the event it missed; the pages appear with the
  // next one.
  scroll->gameObject()->SetActive(true);
  EXPECT_EQ(view->pageCount(), 0);
  updatePuzzleList.Raise();
  EXPECT_EQ(view->pageCount(), 1);
}

TEST_F(PuzzlesScrollUITest, AGridWithoutRoomForOneCellIsReportedAndBuildsNothing) {
  std::vector<std::string> errors;
  // Installed before Build, because the grid is measured there. The sink writes to a local vector,
  // so the old one is put back before the first ASSERT could leave the test.
  const engine::Log::Sink old =
      engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
      });
  // Across, 100 + 283 = 383 is less than the 483 of a padded cell, so no column fits. The event
  // that follows has to cope with 0 icons per page, and both steps together report a single error.
  Build(5, {100, 100}, {283, 284}, {100, 100, 0, 0});
  updatePuzzleList.Raise();
  engine::Log::SetSink(old);
  EXPECT_EQ(scroll->amountPerPage(), 0);
  EXPECT_EQ(view->pageCount(), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("GridPanel"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace lastpiece
