#pragma once

#include <string>

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/localization/localized_string.h"

namespace engine {
class UIText;
}  // namespace engine

namespace lastpiece {

// The statistics window's texts: per set and over all sets the puzzles completed and those
// solved without hints (with percentages), per set the best time with its puzzle, and the
// average solve times. Every number comes from the statistics' shared variables; the window
// stores nothing and redraws on update-UI and on a change of language, shown or hidden.
class StatisticsWindowController : public engine::Behaviour {
 public:
  // What a statistic that does not exist yet reads as.
  static constexpr const char* kNoValue = "--";

  // Screen data.
  engine::LocalizedString _puzzleLocalizedString;  // the word for puzzle

  engine::UIText* _challengesCompletedEasyStatisticsText = nullptr;
  engine::UIText* _challengesCompletedIntermediateStatisticsText = nullptr;
  engine::UIText* _challengesCompletedAdvancedStatisticsText = nullptr;
  engine::UIText* _challengesCompletedExpertStatisticsText = nullptr;
  engine::UIText* _challengesCompletedStatisticsText = nullptr;
  engine::IntVariable* _maxLevelEasy = nullptr;
  engine::IntVariable* _maxLevelIntermediate = nullptr;
  engine::IntVariable* _maxLevelAdvanced = nullptr;
  engine::IntVariable* _maxLevelExpert = nullptr;
  engine::IntVariable* _totalPuzzles = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedEasy = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedIntermediate = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedAdvanced = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedExpert = nullptr;
  engine::IntVariable* _totalPuzzlesSolved = nullptr;

  engine::UIText* _challengesSolvedWithoutHintsEasyStatisticsText = nullptr;
  engine::UIText* _challengesSolvedWithoutHintsIntermediateStatisticsText = nullptr;
  engine::UIText* _challengesSolvedWithoutHintsAdvancedStatisticsText = nullptr;
  engine::UIText* _challengesSolvedWithoutHintsExpertStatisticsText = nullptr;
  engine::UIText* _challengesSolvedWithoutHintsStatisticsText = nullptr;
  engine::IntVariable* _totalOfPuzzlesSolvedWithoutHintsEasy = nullptr;
  engine::IntVariable* _totalOfPuzzlesSolvedWithoutHintsIntermediate = nullptr;
  engine::IntVariable* _totalOfPuzzlesSolvedWithoutHintsAdvanced = nullptr;
  engine::IntVariable* _totalOfPuzzlesSolvedWithoutHintsExpert = nullptr;
  engine::IntVariable* _totalOfPuzzlesSolvedWithoutHints = nullptr;

  engine::UIText* _bestTimeLevelEasyStatisticsText = nullptr;
  engine::UIText* _bestTimeLevelIntermediateStatisticsText = nullptr;
  engine::UIText* _bestTimeLevelAdvancedStatisticsText = nullptr;
  engine::UIText* _bestTimeLevelExpertStatisticsText = nullptr;
  engine::FloatVariable* _bestTimeEasy = nullptr;
  engine::FloatVariable* _bestTimeIntermediate = nullptr;
  engine::FloatVariable* _bestTimeAdvanced = nullptr;
  engine::FloatVariable* _bestTimeExpert = nullptr;
  engine::IntVariable* _bestTimeLevelEasy = nullptr;
  engine::IntVariable* _bestTimeLevelIntermediate = nullptr;
  engine::IntVariable* _bestTimeLevelAdvanced = nullptr;
  engine::IntVariable* _bestTimeLevelExpert = nullptr;

  engine::UIText* _averageSolveTimeEasyStatisticsText = nullptr;
  engine::UIText* _averageSolveTimeIntermediateStatisticsText = nullptr;
  engine::UIText* _averageSolveTimeAdvancedStatisticsText = nullptr;
  engine::UIText* _averageSolveTimeExpertStatisticsText = nullptr;
  engine::UIText* _averageSolveTimeAllLevelsStatisticsText = nullptr;
  engine::FloatVariable* _averageSolveTimeEasy = nullptr;
  engine::FloatVariable* _averageSolveTimeIntermediate = nullptr;
  engine::FloatVariable* _averageSolveTimeAdvanced = nullptr;
  engine::FloatVariable* _averageSolveTimeExpert = nullptr;
  engine::FloatVariable* _averageSolveTime = nullptr;

  engine::GameEvent* _updateUIEvent = nullptr;

  // Draws all four groups.
  void UpdateUI();

  // "part/whole (percentage%)", the percentage of whole with one decimal, 0 when whole is 0.
  static std::string RatioText(int part, int whole);
  // "--" for no puzzle (-1), else "(<puzzle word> #<number + 1>) - mm:ss", at least 00:01.
  static std::string BestTimeText(float timeToDisplay, int puzzleNumber,
                                  const std::string& puzzleWord);
  // "--" unless the time is above 0, else "mm:ss".
  static std::string GetTimeString(float timeToDisplayInSeconds);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateChallengesCompletedUI();
  void UpdateChallengesSolvedWithoutHintsUI();
  void UpdateBestTimeUI();
  void UpdateAverageSolveTime();
  void DisplayTime(float timeToDisplay, int puzzleNumber, engine::UIText* label) const;

  int _languageListener = 0;
};

}  // namespace lastpiece
