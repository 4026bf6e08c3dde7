/*
 * Lists the shots of the statistics window and the theme page, which are built here by hand over
 * the start screen. Each shot launches a puzzle, raises the event that leads back to the start
 * screen, then creates a canvas of its own, builds the widget under it and lets it settle. The
 * statistics come from shared variables, which are filled before the window is built.
 */
#include "progress_shots.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/screens.h"
#include "engine/ui/canvas.h"
#include "foundation/shared_assets.h"
#include "foundation/shared_keys.h"
#include "screens/game_ui_widgets.h"
#include "screens/statistics_window.h"
#include "screens/theme_page.h"
#include "stage.h"

namespace gallery {
namespace {

namespace keys = lastpiece::keys;
using lastpiece::Shared;

constexpr float kWindowOpenSeconds = 0.4f;
// Both shots give their canvas this order; each makes just one, so the two never compete.
constexpr int kWindowsCanvasOrder = 30;

// From the puzzle the shot launches, back to the start screen with its wipe open.
bool OnStartScreen(Stage& stage) {
  const auto active = [](const char* name) {
    return engine::ScreenManager::Get().activeScreenName() == name;
  };
  // The event below is raised only once the Game screen is active and has had two seconds to
  // settle. With both waits at their limit, the trip takes 24 game seconds.
  if (!stage.Until([&] { return active("Game"); }, 10)) return false;
  stage.Seconds(2);
  Shared(keys::loadStartSceneEvent).Raise();
  if (!stage.Until([&] { return active("Start"); }, 10)) return false;
  stage.Seconds(2);
  return true;
}

// Returns the object rather than its Canvas component, so callers can use it as a parent.
engine::GameObject* Canvas(const char* name) {
  auto* canvas = engine::GameObject::Create(name);
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kWindowsCanvasOrder;
  return canvas;
}

// A player well into the sets, with the longest texts the window shows: a full set, a best
// time past 100 minutes and the last puzzle's number.
void SomeStatistics() {
  const std::array<engine::IntVariable*, 4> sets = {
      &Shared(keys::maxLevelEasy), &Shared(keys::maxLevelIntermediate),
      &Shared(keys::maxLevelAdvanced), &Shared(keys::maxLevelExpert)};
  for (engine::IntVariable* set : sets) set->SetValue(40);
  // The totals have to agree with the sets: 4 x 40 puzzles make 160, and further down 40 + 37 + 12
  // + 0 solved make 89 and 38 + 30 + 5 + 0 without hints make 73.
  Shared(keys::totalPuzzles).SetValue(160);
  Shared(keys::totalPuzzlesSolvedEasy).SetValue(40);
  Shared(keys::totalPuzzlesSolvedIntermediate).SetValue(37);
  Shared(keys::totalPuzzlesSolvedAdvanced).SetValue(12);
  Shared(keys::totalPuzzlesSolvedExpert).SetValue(0);
  Shared(keys::totalPuzzlesSolved).SetValue(89);
  Shared(keys::totalOfPuzzlesSolvedWithoutHintsEasy).SetValue(38);
  Shared(keys::totalOfPuzzlesSolvedWithoutHintsIntermediate).SetValue(30);
  Shared(keys::totalOfPuzzlesSolvedWithoutHintsAdvanced).SetValue(5);
  Shared(keys::totalOfPuzzlesSolvedWithoutHintsExpert).SetValue(0);
  Shared(keys::totalOfPuzzlesSolvedWithoutHints).SetValue(73);
  Shared(keys::bestTimeEasy).SetValue(6.8f);
  Shared(keys::bestTimeLevelEasy).SetValue(11);
  Shared(keys::bestTimeIntermediate).SetValue(63.2f);
  Shared(keys::bestTimeLevelIntermediate).SetValue(36);
  // 6765 s is 112 min 45 s, the long text wanted; the average below, 6775 s, is kept above it
  // because an average cannot beat the best.
  Shared(keys::bestTimeAdvanced).SetValue(6765);
  Shared(keys::bestTimeLevelAdvanced).SetValue(39);
  Shared(keys::bestTimeLevelExpert).SetValue(-1);
  Shared(keys::averageSolveTimeEasy).SetValue(21.4f);
  Shared(keys::averageSolveTimeIntermediate).SetValue(108.9f);
  Shared(keys::averageSolveTimeAdvanced).SetValue(6775);
  // Expert has nothing solved, so it gets -1 in place of a time.
  Shared(keys::averageSolveTimeExpert).SetValue(-1);
  // The mean of the three sets with a time: (21.4 + 108.9 + 6775) / 3 is about 2301.8.
  Shared(keys::averageSolveTime).SetValue(2301.8f);
  // Raised last, so that whatever listens reads the finished figures.
  Shared(keys::updateUIEvent).Raise();
}

}  // namespace

ShotList ProgressShots() {
  ShotList shots;
  shots.push_back({"statistics-window", {lastpiece::Difficult::Easy, 0}, false, [](Stage& stage) {
                     if (!OnStartScreen(stage)) return false;
                     SomeStatistics();
                     const lastpiece::StatisticsWindow window =
                         lastpiece::BuildStatisticsWindow(Canvas("WindowsCanvas"));
                     // Switched on before the wait, so the 0.4 s covers its opening.
                     window.modal.root->SetActive(true);
                     stage.Seconds(kWindowOpenSeconds);
                     return true;
                   }});
  shots.push_back({"theme-page", {lastpiece::Difficult::Easy, 0}, false, [](Stage& stage) {
                     if (!OnStartScreen(stage)) return false;
                     // A page as the start screen's page view holds one.
                     auto* page = engine::GameObject::Create("ThemePage", Canvas("PageCanvas"));
                     lastpiece::Place(page, {0.5f, 0.5f}, {1080, 1500});
                     lastpiece::BuildThemePage(page);
                     stage.Seconds(0.2f);
                     return true;
                   }});
  return shots;
}

}  // namespace gallery
