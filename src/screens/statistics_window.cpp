/*
 * Builds the statistics window: four groups of labelled rows, a Close button and the controller
 * that gets the value labels and the shared statistics. The groups are laid out from top to bottom
 * by a running y that each AddGroup call lowers, so the order of the calls is the order on screen.
 * AddGroup returns its empty value labels by row index, and these indexes link the set order to
 * the controller's easy, intermediate, advanced, expert and total fields. The controller is left
 * null in the result until it has been fully wired.
 */
#include "screens/statistics_window.h"

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/localization/localized_string.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "foundation/game_window_controller.h"
#include "foundation/shared_keys.h"
#include "progress/statistics_window_controller.h"
#include "puzzle/levels_so.h"
#include "screens/game_content.h"

namespace lastpiece {
namespace {

using engine::GameObject;
using engine::UIText;
using engine::Vec2;

// Canvas units at the 1080x1920 reference. Four groups of rows under the title, the Close
// button at the bottom.
constexpr Vec2 kPanelSize{980, 1740};
// Centre of the first header, measured up from the panel's centre. Groups of five rows take 338
// units and the group of four takes 288, so the headers stand at 620, 282, -56 and -344. The last
// row ends at -627, 73 above the Close button's top edge at -700; an extra row of 50 still fits,
// two don't.
constexpr float kFirstHeaderY = 620;
constexpr float kHeaderHeight = 66;
constexpr float kRowHeight = 50;
constexpr float kGroupGap = 22;
constexpr float kSideMargin = 56;
constexpr float kNameWidth = 400;
constexpr float kValueWidth = 470;
constexpr float kHeaderSize = 42;
constexpr float kRowSize = 36;
constexpr Vec2 kCloseSize{420, 120};
constexpr float kCloseFromBottom = 110;

// Looks up the window's own texts in the Statistics table; the set names come from elsewhere.
ScreenText StatisticsText(const char* key) {
  return ScreenText::Entry("Statistics", key);
}

// The rows of one group, top to bottom; `y` moves below the group.
template <std::size_t N>
std::array<UIText*, N> AddGroup(GameObject* panel, const char* name, const char* header, float& y,
                                const std::array<ScreenText, N>& rowNames) {
  // Both columns are measured from the panel's centre: -490 + 56 = -434 on the left, 434 on the
  // right, so the header is 868 wide.
  const float left = -kPanelSize.x / 2 + kSideMargin;
  const float right = kPanelSize.x / 2 - kSideMargin;
  UIText* title = AddLabel(panel, std::string(name) + "Header", StatisticsText(header), kHeaderSize,
                           ui_look::kNumberInk, {right - left, kHeaderHeight}, {0, y},
                           engine::Alignment::MiddleLeft);
  title->bold = true;
  // Moves from the header's centre to the first row's centre, half of each height: (66 + 50) / 2 =
  // 58, so 620 becomes 562.
  y -= (kHeaderHeight + kRowHeight) / 2;
  std::array<UIText*, N> values{};
  for (std::size_t i = 0; i < N; ++i) {
    // The index keeps object names distinct within a group, as in Completed0Name and
    // Completed0Value.
    const std::string row = std::string(name) + std::to_string(i);
    AddLabel(panel, row + "Name", rowNames[i], kRowSize, ui_look::kMutedInk,
             {kNameWidth, kRowHeight}, {left + kNameWidth / 2, y}, engine::Alignment::MiddleLeft);
    values[i] =
        AddLabel(panel, row + "Value", "", kRowSize, ui_look::kInk, {kValueWidth, kRowHeight},
                 {right - kValueWidth / 2, y}, engine::Alignment::MiddleRight);
    // Keeps a long value on one line; a second line would run out of the 50-unit row.
    values[i]->wordWrap = false;
    y -= kRowHeight;
  }
  // After the loop y is one row below the last centre. The half difference in heights, 8, turns
  // that into a header centre, and the gap adds 22: five rows from 562 give 312, then 282, which
  // leaves exactly 22 units between the last row and the next header.
  y -= kGroupGap + (kHeaderHeight - kRowHeight) / 2;
  return values;
}

// Hands over addresses, not values, so the controller can read the current numbers when it fills
// the labels. The solved and the no-hint counts have an overall entry besides the four sets; the
// highest levels have none.
void WireCounts(StatisticsWindowController& c) {
  c._maxLevelEasy = &Shared(keys::maxLevelEasy);
  c._maxLevelIntermediate = &Shared(keys::maxLevelIntermediate);
  c._maxLevelAdvanced = &Shared(keys::maxLevelAdvanced);
  c._maxLevelExpert = &Shared(keys::maxLevelExpert);
  c._totalPuzzles = &Shared(keys::totalPuzzles);
  c._totalPuzzlesSolvedEasy = &Shared(keys::totalPuzzlesSolvedEasy);
  c._totalPuzzlesSolvedIntermediate = &Shared(keys::totalPuzzlesSolvedIntermediate);
  c._totalPuzzlesSolvedAdvanced = &Shared(keys::totalPuzzlesSolvedAdvanced);
  c._totalPuzzlesSolvedExpert = &Shared(keys::totalPuzzlesSolvedExpert);
  c._totalPuzzlesSolved = &Shared(keys::totalPuzzlesSolved);
  c._totalOfPuzzlesSolvedWithoutHintsEasy = &Shared(keys::totalOfPuzzlesSolvedWithoutHintsEasy);
  c._totalOfPuzzlesSolvedWithoutHintsIntermediate =
      &Shared(keys::totalOfPuzzlesSolvedWithoutHintsIntermediate);
  c._totalOfPuzzlesSolvedWithoutHintsAdvanced =
      &Shared(keys::totalOfPuzzlesSolvedWithoutHintsAdvanced);
  c._totalOfPuzzlesSolvedWithoutHintsExpert = &Shared(keys::totalOfPuzzlesSolvedWithoutHintsExpert);
  c._totalOfPuzzlesSolvedWithoutHints = &Shared(keys::totalOfPuzzlesSolvedWithoutHints);
}

// Each set has two best-time entries, the time and the level it belongs to. Only the average has
// an overall value, which matches the groups: best time has four rows, average time five.
void WireTimes(StatisticsWindowController& c) {
  c._bestTimeEasy = &Shared(keys::bestTimeEasy);
  c._bestTimeIntermediate = &Shared(keys::bestTimeIntermediate);
  c._bestTimeAdvanced = &Shared(keys::bestTimeAdvanced);
  c._bestTimeExpert = &Shared(keys::bestTimeExpert);
  c._bestTimeLevelEasy = &Shared(keys::bestTimeLevelEasy);
  c._bestTimeLevelIntermediate = &Shared(keys::bestTimeLevelIntermediate);
  c._bestTimeLevelAdvanced = &Shared(keys::bestTimeLevelAdvanced);
  c._bestTimeLevelExpert = &Shared(keys::bestTimeLevelExpert);
  c._averageSolveTimeEasy = &Shared(keys::averageSolveTimeEasy);
  c._averageSolveTimeIntermediate = &Shared(keys::averageSolveTimeIntermediate);
  c._averageSolveTimeAdvanced = &Shared(keys::averageSolveTimeAdvanced);
  c._averageSolveTimeExpert = &Shared(keys::averageSolveTimeExpert);
  c._averageSolveTime = &Shared(keys::averageSolveTime);
}

}  // namespace

StatisticsWindow BuildStatisticsWindow(GameObject* parent) {
  StatisticsWindow w{BuildModalWindow(parent, "StatisticsWindow", kPanelSize,
                                      StatisticsText("Title"),
                                      &Shared(keys::closeAllOpenWindowsEvent))};
  GameObject* panel = w.modal.panel;

  // The sets are read by fixed index, so the content must hold at least four, in the order easy,
  // intermediate, advanced, expert. Another order would put the right numbers beside the wrong
  // names.
  const GameContent& content = LoadGameContent();
  const auto setName = [&content](std::size_t i) {
    const engine::LocalizedString& name = content.sets[i]->stringReference;
    // Passes on table and entry rather than finished text, so the row names use the same
    // localization entries as the sets themselves.
    return ScreenText::Entry(name.table(), name.entry());
  };
  const std::array<ScreenText, 4> sets = {setName(0), setName(1), setName(2), setName(3)};
  const std::array<ScreenText, 5> withTotal = {setName(0), setName(1), setName(2), setName(3),
                                               StatisticsText("Total")};

  // Passed by reference through the four calls below; swapping two of them swaps the groups on
  // screen.
  float y = kFirstHeaderY;
  const auto completed = AddGroup(panel, "Completed", "Completed", y, withTotal);
  const auto withoutHints = AddGroup(panel, "WithoutHints", "WithoutHints", y, withTotal);
  const auto best = AddGroup(panel, "BestTime", "BestTime", y, sets);
  const auto average = AddGroup(panel, "AverageTime", "AverageTime", y, withTotal);

  engine::Button* close = AddTextButton(panel, "CloseButton", StatisticsText("Close"), kCloseSize,
                                        {0, -kPanelSize.y / 2 + kCloseFromBottom});
  // A local copy of the pointer, because the listener outlives w in this function.
  GameWindowController* window = w.modal.window;
  close->onClick.AddListener([window] { window->Close(); });

  // The root is still inactive at this point, so the fields can be filled before the controller
  // runs on activation.
  auto* c = w.modal.root->AddComponent<StatisticsWindowController>();
  c->_puzzleLocalizedString = engine::LocalizedString("Statistics", "Puzzle");
  c->_challengesCompletedEasyStatisticsText = completed[0];
  c->_challengesCompletedIntermediateStatisticsText = completed[1];
  c->_challengesCompletedAdvancedStatisticsText = completed[2];
  c->_challengesCompletedExpertStatisticsText = completed[3];
  c->_challengesCompletedStatisticsText = completed[4];
  c->_challengesSolvedWithoutHintsEasyStatisticsText = withoutHints[0];
  c->_challengesSolvedWithoutHintsIntermediateStatisticsText = withoutHints[1];
  c->_challengesSolvedWithoutHintsAdvancedStatisticsText = withoutHints[2];
  c->_challengesSolvedWithoutHintsExpertStatisticsText = withoutHints[3];
  c->_challengesSolvedWithoutHintsStatisticsText = withoutHints[4];
  // This array has just four elements, without a total; an index of 4 is valid for the other three
  // groups but out of range here.
  c->_bestTimeLevelEasyStatisticsText = best[0];
  c->_bestTimeLevelIntermediateStatisticsText = best[1];
  c->_bestTimeLevelAdvancedStatisticsText = best[2];
  c->_bestTimeLevelExpertStatisticsText = best[3];
  c->_averageSolveTimeEasyStatisticsText = average[0];
  c->_averageSolveTimeIntermediateStatisticsText = average[1];
  c->_averageSolveTimeAdvancedStatisticsText = average[2];
  c->_averageSolveTimeExpertStatisticsText = average[3];
  c->_averageSolveTimeAllLevelsStatisticsText = average[4];
  WireCounts(*c);
  WireTimes(*c);
  c->_updateUIEvent = &Shared(keys::updateUIEvent);
  w.controller = c;
  return w;
}

}  // namespace lastpiece
