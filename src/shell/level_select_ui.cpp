/*
 * Shows solved puzzles against the total for four difficulty levels, as a bar and a text each.
 * Start fills them once, and the update event refreshes them all by the same path. The counts are
 * read from the shared variables on every refresh, so nothing is cached here.
 */
#include "shell/level_select_ui.h"

#include <string>

#include "engine/ui/ui_text.h"
#include "foundation/optional_wiring.h"
#include "foundation/progress_bar.h"

namespace lastpiece {

void LevelSelectUI::Awake() {
  Listen(_updateLevelsProgressBars, [this] { UpdateLevelsProgressBars(); }, {this, lifetime()});
}

void LevelSelectUI::Start() {
  UpdateLevelsProgressBars();
}

void LevelSelectUI::OnDestroy() {
  // Removes the listener under the same owner pointer it was registered with in Awake.
  StopListening(_updateLevelsProgressBars, this);
}

void LevelSelectUI::UpdateLevelsProgressBars() {
  UpdateProgressBarsStatus(_easyLevelProgressBar, ValueOf(_totalPuzzlesSolvedEasy),
                           ValueOf(_maxLevelEasy), _easyLevelProgressText);
  UpdateProgressBarsStatus(_intermediateLevelProgressBar, ValueOf(_totalPuzzlesSolvedIntermediate),
                           ValueOf(_maxLevelIntermediate), _intermediateLevelProgressText);
  UpdateProgressBarsStatus(_advancedLevelProgressBar, ValueOf(_totalPuzzlesSolvedAdvanced),
                           ValueOf(_maxLevelAdvanced), _advancedLevelProgressText);
  UpdateProgressBarsStatus(_expertLevelProgressBar, ValueOf(_totalPuzzlesSolvedExpert),
                           ValueOf(_maxLevelExpert), _expertLevelProgressText);
}

void LevelSelectUI::UpdateProgressBarsStatus(ProgressBar* progressBar, int totalSolved,
                                             int totalPuzzles, engine::UIText* progressText) {
  // Text and bar are independent, and either may be null. With 12 of 50 solved the text reads
  // 12/50 and the bar stands at 12 on a scale from 0 to 50.
  if (progressText) {
    progressText->text = std::to_string(totalSolved) + "/" + std::to_string(totalPuzzles);
  }
  if (!progressBar) return;
  progressBar->SetMinimum(0);
  progressBar->SetMaximum(static_cast<float>(totalPuzzles));
  progressBar->SetCurrent(static_cast<float>(totalSolved));
}

}  // namespace lastpiece
