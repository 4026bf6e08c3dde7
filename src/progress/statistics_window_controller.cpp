/*
 * Writes the statistics window's labels from shared variables. Awake subscribes to the update
 * channel and to language changes, and both lead to UpdateUI, which redraws all four groups; Start
 * does the first draw. The static text functions do the formatting and touch no members, so the
 * update methods only pair variables with labels.
 */
#include "progress/statistics_window_controller.h"

#include <initializer_list>
#include <utility>

#include "engine/localization/text_format.h"
#include "engine/ui/ui_text.h"
#include "foundation/optional_wiring.h"
#include "foundation/utils.h"
#include "progress/language_manager.h"

namespace lastpiece {
namespace {

// A label that is not wired is skipped, so one missing label does not stop the rest of a redraw.
void SetText(engine::UIText* label, std::string text) {
  if (label) label->text = std::move(text);
}

// One label of the first two groups: part of whole.
struct Ratio {
  engine::UIText* label;
  const engine::IntVariable* part;
  const engine::IntVariable* whole;
};

// Both ratio groups share this loop, so they format alike. The rows hold borrowed pointers and are
// used only during the call.
void DrawRatios(std::initializer_list<Ratio> rows) {
  for (const Ratio& row : rows) {
    SetText(row.label,
            StatisticsWindowController::RatioText(ValueOf(row.part), ValueOf(row.whole)));
  }
}

}  // namespace

// Both listeners capture this, so they must be removed before the object goes away. The channel
// listener is found again by its owner, the language listener by the id kept in _languageListener.
void StatisticsWindowController::Awake() {
  Listen(
      _updateUIEvent, [this] { UpdateUI(); }, this);
  _languageListener = LanguageManager::onLanguageChange.AddListener([this] { UpdateUI(); });
}

void StatisticsWindowController::Start() {
  UpdateUI();
}

// Paired with Awake rather than with enabling and disabling, so a hidden window keeps its
// subscriptions.
void StatisticsWindowController::OnDestroy() {
  StopListening(_updateUIEvent, this);
  LanguageManager::onLanguageChange.RemoveListener(_languageListener);
}

void StatisticsWindowController::UpdateUI() {
  UpdateChallengesCompletedUI();
  UpdateChallengesSolvedWithoutHintsUI();
  UpdateBestTimeUI();
  UpdateAverageSolveTime();
}

std::string StatisticsWindowController::RatioText(int part, int whole) {
  // The zero check avoids a division that would give NaN or infinity, and the casts avoid integer
  // division, which would turn 3/40 into 0. Here 3 of 40 gives "3/40 (7.5%)".
  const float percentage =
      whole == 0 ? 0.0f : static_cast<float>(part) / static_cast<float>(whole) * 100.0f;
  return std::to_string(part) + "/" + std::to_string(whole) + " (" +
         engine::Format("{0:0.0}", percentage) + "%)";
}

std::string StatisticsWindowController::BestTimeText(float timeToDisplay, int puzzleNumber,
                                                     const std::string& puzzleWord) {
  // The puzzle number alone decides whether a best time exists; the time is not looked at when it
  // is -1.
  if (puzzleNumber == -1) return kNoValue;
  MinutesSeconds time = SplitMinutesSeconds(timeToDisplay);
  // A time that splits to 0:0 is raised to one second, so an existing best time is not shown as
  // 00:00.
  if (time.minutes == 0 && time.seconds == 0) time.seconds = 1;
  // Puzzle numbers count from 0 and are shown from 1; widening before the addition keeps the
  // largest int from overflowing. With the word "Puzzle", number 4 and 75 seconds, the text is
  // "(Puzzle #5) - 01:15".
  return engine::Format("({0} #{1:0}) - {2:00}:{3:00}", puzzleWord,
                        static_cast<long long>(puzzleNumber) + 1, time.minutes, time.seconds);
}

std::string StatisticsWindowController::GetTimeString(float timeToDisplayInSeconds) {
  // The negated test also sends NaN to the placeholder, along with zero and negative times.
  if (!(timeToDisplayInSeconds > 0)) return kNoValue;
  return FormatMinutesSeconds(timeToDisplayInSeconds);
}

// The last row reads its own total variables and is not summed from the four rows above it.
void StatisticsWindowController::UpdateChallengesCompletedUI() {
  DrawRatios({
      {_challengesCompletedEasyStatisticsText, _totalPuzzlesSolvedEasy, _maxLevelEasy},
      {_challengesCompletedIntermediateStatisticsText, _totalPuzzlesSolvedIntermediate,
       _maxLevelIntermediate},
      {_challengesCompletedAdvancedStatisticsText, _totalPuzzlesSolvedAdvanced, _maxLevelAdvanced},
      {_challengesCompletedExpertStatisticsText, _totalPuzzlesSolvedExpert, _maxLevelExpert},
      {_challengesCompletedStatisticsText, _totalPuzzlesSolved, _totalPuzzles},
  });
}

// The whole here is the number of puzzles solved, not the number available as in the completed
// group, so the percentage is the share of solved puzzles that needed no hints.
void StatisticsWindowController::UpdateChallengesSolvedWithoutHintsUI() {
  DrawRatios({
      {_challengesSolvedWithoutHintsEasyStatisticsText, _totalOfPuzzlesSolvedWithoutHintsEasy,
       _totalPuzzlesSolvedEasy},
      {_challengesSolvedWithoutHintsIntermediateStatisticsText,
       _totalOfPuzzlesSolvedWithoutHintsIntermediate, _totalPuzzlesSolvedIntermediate},
      {_challengesSolvedWithoutHintsAdvancedStatisticsText,
       _totalOfPuzzlesSolvedWithoutHintsAdvanced, _totalPuzzlesSolvedAdvanced},
      {_challengesSolvedWithoutHintsExpertStatisticsText, _totalOfPuzzlesSolvedWithoutHintsExpert,
       _totalPuzzlesSolvedExpert},
      {_challengesSolvedWithoutHintsStatisticsText, _totalOfPuzzlesSolvedWithoutHints,
       _totalPuzzlesSolved},
  });
}

void StatisticsWindowController::UpdateBestTimeUI() {
  DisplayTime(ValueOf(_bestTimeEasy), ValueOf(_bestTimeLevelEasy),
              _bestTimeLevelEasyStatisticsText);
  DisplayTime(ValueOf(_bestTimeIntermediate), ValueOf(_bestTimeLevelIntermediate),
              _bestTimeLevelIntermediateStatisticsText);
  DisplayTime(ValueOf(_bestTimeAdvanced), ValueOf(_bestTimeLevelAdvanced),
              _bestTimeLevelAdvancedStatisticsText);
  DisplayTime(ValueOf(_bestTimeExpert), ValueOf(_bestTimeLevelExpert),
              _bestTimeLevelExpertStatisticsText);
}

// The localized word is looked up only when there is a puzzle to name, since BestTimeText ignores
// it for -1.
void StatisticsWindowController::DisplayTime(float timeToDisplay, int puzzleNumber,
                                             engine::UIText* label) const {
  // The word is read at each redraw, so it follows the language.
  const std::string word =
      puzzleNumber == -1 ? std::string() : _puzzleLocalizedString.GetLocalizedString();
  SetText(label, BestTimeText(timeToDisplay, puzzleNumber, word));
}

// The average over all levels comes from its own variable; it is not worked out from the four
// averages.
void StatisticsWindowController::UpdateAverageSolveTime() {
  SetText(_averageSolveTimeEasyStatisticsText, GetTimeString(ValueOf(_averageSolveTimeEasy)));
  SetText(_averageSolveTimeIntermediateStatisticsText,
          GetTimeString(ValueOf(_averageSolveTimeIntermediate)));
  SetText(_averageSolveTimeAdvancedStatisticsText,
          GetTimeString(ValueOf(_averageSolveTimeAdvanced)));
  SetText(_averageSolveTimeExpertStatisticsText, GetTimeString(ValueOf(_averageSolveTimeExpert)));
  SetText(_averageSolveTimeAllLevelsStatisticsText, GetTimeString(ValueOf(_averageSolveTime)));
}

}  // namespace lastpiece
