/*
 * Builds the paged icon list. Awake measures the grid panel once to find how many icons fit on a
 * page. Each list event then runs UpdateUI, which clears the old pages and works out the page
 * count, and LoadPanels creates the pages and fills them through SetUpGrid and LoadIcons.
 * _currentLevelCount runs on across the pages and ties each icon to its record, so a rebuild has
 * to start it from zero.
 */
#include "shell/puzzles_scroll_ui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rect_transform.h"
#include "foundation/optional_wiring.h"
#include "puzzle/levels_so.h"
#include "puzzle/run_time_game_data.h"
#include "shell/puzzle_button_controller.h"

namespace lastpiece {

// Example: a 1400 x 900 panel, 283 x 284 cells and 20 left and right, 30 top and bottom padding.
// Columns are 1683 / 323 = 5.2, so 5; rows are 1184 / 344 = 3.4, so 3; the page holds 15 icons. If
// either count is 0 the product is 0, which stops the building of pages.
int PuzzlesScrollUI::AmountPerPage(engine::Vec2 size, engine::Vec2 cell,
                                   const engine::Padding& padding) {
  const auto columns = static_cast<int>(
      std::floor((size.x + cell.x) / (cell.x + static_cast<float>(padding.left + padding.right))));
  const auto rows = static_cast<int>(
      std::floor((size.y + cell.y) / (cell.y + static_cast<float>(padding.top + padding.bottom))));
  return columns * rows;
}

void PuzzlesScrollUI::Awake() {
  if (!_horizontalScrollSnap) _horizontalScrollSnap = GetComponent<engine::PageView>();
  if (_levelHolder) {
    // The template is built once to read its grid panel, then thrown away.
    engine::GameObject* sample = engine::Instantiate(*_levelHolder);
    engine::GameObject* grid = sample ? sample->FindChild(kGridPanelName) : nullptr;
    if (const auto* rect = grid ? grid->GetComponent<engine::RectTransform>() : nullptr) {
      _gridPanelDimensions = rect->rect();
    }
    if (sample) engine::Destroy(sample);
  }
  _amountPerPage =
      AmountPerPage({_gridPanelDimensions.width, _gridPanelDimensions.height}, _cellSize, _padding);
  if (_amountPerPage <= 0) {
    engine::Log::Error("Puzzle list: the page's " + std::string(kGridPanelName) + " (" +
                       std::to_string(_gridPanelDimensions.width) + " x " +
                       std::to_string(_gridPanelDimensions.height) +
                       ") has no room for one icon cell; no puzzle pages are built");
  }
}

void PuzzlesScrollUI::OnEnable() {
  // Subscribed only between OnEnable and OnDisable; an event raised outside that span does not
  // rebuild the list.
  Listen(_updatePuzzleListEvent, [this] { UpdateUI(); }, {this, lifetime()});
}

void PuzzlesScrollUI::OnDisable() {
  StopListening(_updatePuzzleListEvent, this);
}

// The four variables must stay in easy, intermediate, advanced, expert order to line up with the
// difficulty.
int PuzzlesScrollUI::GetLastSolvedLevel(Difficult difficult) const {
  return ValueOf(
      ForDifficult<const engine::IntVariable*>(difficult,
                                               {_lastSolvedLevelEasy, _lastSolvedLevelIntermediate,
                                                _lastSolvedLevelAdvanced, _lastSolvedLevelExpert},
                                               nullptr));
}

void PuzzlesScrollUI::UpdateUI() {
  if (!_currentLevel || _amountPerPage <= 0) return;
  engine::PageView* view = _horizontalScrollSnap.get();
  // On the first build pagesGO is still empty, so there is nothing to clear.
  if (pagesGO && view) {
    // The pages are detached from the view before being destroyed, and the view is laid out again
    // so that it no longer counts them.
    pagesGO = view->RemoveAllPages();
    for (engine::GameObject* page : *pagesGO) engine::Destroy(page);
    view->Relayout();
    // Without this reset the new icons would be numbered on from the previous set's last one.
    _currentLevelCount = 0;
  }
  _numberOfLevels = static_cast<int>(_currentLevel->puzzles.size());
  // Rounds up so that a partly filled page is counted: 50 puzzles at 15 a page give 4 pages. An
  // empty set gives 0, and LoadPanels then adds none.
  const auto pages = static_cast<int>(
      std::ceil(static_cast<float>(_numberOfLevels) / static_cast<float>(_amountPerPage)));
  LoadPanels(pages);
}

void PuzzlesScrollUI::LoadPanels(int numberOfPanels) {
  engine::PageView* view = _horizontalScrollSnap.get();
  if (numberOfPanels <= 0 || !_levelHolder || !view) return;
  // Giving the optional a value is also what tells the next UpdateUI that there are pages to
  // clear.
  pagesGO.emplace(static_cast<std::size_t>(numberOfPanels), nullptr);
  for (int i = 1; i <= numberOfPanels; ++i) {
    engine::GameObject* page = engine::Instantiate(*_levelHolder);
    (*pagesGO)[static_cast<std::size_t>(i - 1)] = page;
    view->AddPage(page);
    page->set_name("Page-" + std::to_string(i));
    SetUpGrid(page);
    // The last page takes the remainder: with 50 puzzles at 15 a page, three pages have used 45
    // and the fourth gets 5. This relies on LoadIcons having advanced _currentLevelCount.
    LoadIcons(i < numberOfPanels ? _amountPerPage : _numberOfLevels - _currentLevelCount, page);
  }
  // A zero-based position: at 15 icons a page, 14 leads to (14 + 1) / 15 = page index 1, the
  // second page. In a set of 60, 59 would give index 4 and is held to 3.
  const int lastSolved = GetLastSolvedLevel(_currentLevel->difficult);
  // The page after the last solved puzzle; past the last page (the set's last puzzle solved
  // last) the list opens on the last page.
  const int startPage = std::min((lastSolved + 1) / _amountPerPage, numberOfPanels - 1);
  view->Relayout();
  // The lower bound keeps a negative stored value from producing a negative page.
  view->startPage = std::max(startPage, 0);
  // The view is switched off and on after startPage is set, so whatever it does on being enabled
  // sees the new value.
  view->gameObject()->SetActive(false);
  view->gameObject()->SetActive(true);
  view->Relayout();
}

// A grid on the page itself is preferred, then one on its grid panel, where it is added if absent.
// A page with neither a grid nor a panel is left as it is.
void PuzzlesScrollUI::SetUpGrid(engine::GameObject* page) {
  auto* grid = page->GetComponent<engine::GridLayout>();
  if (!grid) {
    engine::GameObject* panel = page->FindChild(kGridPanelName);
    if (!panel) return;
    grid = panel->GetComponent<engine::GridLayout>();
    if (!grid) grid = panel->AddComponent<engine::GridLayout>();
  }
  grid->cellSize = _cellSize;
  grid->padding = _padding;
  grid->childAlignment = _childAlignment;
  grid->spacing = _spacing;
}

void PuzzlesScrollUI::LoadIcons(int numberOfIcons, engine::GameObject* page) {
  engine::GameObject* panel = page->FindChild(kGridPanelName);
  // If one of these is absent the page stays without icons and the running count does not move.
  if (!panel || !_levelButton || !_runtimeGameData || !_currentLevel) return;
  const auto records = _runtimeGameData->GetPuzzleInstancesByDifficult(_currentLevel->difficult);
  const engine::Handle<engine::GameObject> window = _playAsWindowController;
  for (int i = 0; i < numberOfIcons; ++i) {
    ++_currentLevelCount;
    // Zero-based position in the whole set, not on the page: at 15 icons a page the second page
    // starts at 15, and its first icon is named "Level 16".
    const int k = _currentLevelCount - 1;
    engine::GameObject* icon = engine::Instantiate(*_levelButton);
    if (auto* button = icon->GetComponent<engine::Button>()) {
      // Added ahead of the listener from Configure. If listeners run in the order added, the
      // window is active before the puzzle's number is raised to it.
      button->onClick.AddListener([window] {
        if (engine::GameObject* go = window.get()) go->SetActive(true);
      });
    }
    if (auto* controller = icon->GetComponent<PuzzleButtonController>()) {
      // An icon past the end of the records is still placed in the grid but keeps its template
      // look.
      if (records && k < static_cast<int>(records->size())) {
        controller->Configure((*records)[static_cast<std::size_t>(k)], k);
      }
    }
    icon->SetParent(panel, false);
    icon->set_name("Level " + std::to_string(k + 1));
  }
}

}  // namespace lastpiece
