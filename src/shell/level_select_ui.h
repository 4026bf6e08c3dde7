/*
 * Groups, for each of four difficulties, a bar, a text and two integer variables, and adds one
 * event shared by them all. The bar, text, variable and event members are raw pointers that start
 * out null, and each stays null until something outside this declaration fills it in.
 * UpdateProgressBarsStatus is static and gets its bar, counts and text as arguments, so one
 * routine can serve whichever difficulty it is handed and can be called without an instance.
 */
#pragma once

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"

namespace engine {
class UIText;
}  // namespace engine

namespace lastpiece {

class ProgressBar;

// The difficulty page's four bars: puzzles solved out of the set's size, with a "3/40" label.
class LevelSelectUI : public engine::Behaviour {
 public:
  // Screen data.
  ProgressBar* _easyLevelProgressBar = nullptr;
  ProgressBar* _intermediateLevelProgressBar = nullptr;
  ProgressBar* _advancedLevelProgressBar = nullptr;
  ProgressBar* _expertLevelProgressBar = nullptr;
  engine::UIText* _easyLevelProgressText = nullptr;
  engine::UIText* _intermediateLevelProgressText = nullptr;
  engine::UIText* _advancedLevelProgressText = nullptr;
  engine::UIText* _expertLevelProgressText = nullptr;
  engine::IntVariable* _maxLevelEasy = nullptr;
  engine::IntVariable* _maxLevelIntermediate = nullptr;
  engine::IntVariable* _maxLevelAdvanced = nullptr;
  engine::IntVariable* _maxLevelExpert = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedEasy = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedIntermediate = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedAdvanced = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedExpert = nullptr;
  engine::GameEvent* _updateLevelsProgressBars = nullptr;

  void UpdateLevelsProgressBars();
  static void UpdateProgressBarsStatus(ProgressBar* progressBar, int totalSolved, int totalPuzzles,
                                       engine::UIText* progressText);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace lastpiece
