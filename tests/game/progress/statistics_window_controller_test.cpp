/*
 * Checks the texts of the statistics window, first through its static formatting functions and
 * then through a complete window with labels. The fixture owns the variables and the update event,
 * and Build() hands their addresses to the window. Numbers go from those variables through a
 * redraw into the labels, and a redraw comes with the first frame, the update event or a change of
 * language. Setting a variable alone is therefore not enough: a test has to run a frame or raise
 * an event before it reads a label.
 */
#include "progress/statistics_window_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/localization/localization_settings.h"
#include "engine/ui/ui_text.h"
#include "progress/game_stats_manager.h"
#include "progress/language_manager.h"

namespace lastpiece {
namespace {

using Window = StatisticsWindowController;

// 1/16 is exactly 6.25 percent and must give 6.3, where rounding halves to even would give 6.2. An
// empty whole reads 0.0% instead of dividing by zero.
TEST(StatisticsTextsTest, RatiosCarryOneDecimalRoundedHalfAwayFromZero) {
  const struct {
    int part, whole;
    const char* text;
  } cases[] = {
      {3, 12, "3/12 (25.0%)"},
      {1, 3, "1/3 (33.3%)"},
      {2, 3, "2/3 (66.7%)"},
      {0, 0, "0/0 (0.0%)"},
      {4, 5, "4/5 (80.0%)"},
      {1, 16, "1/16 (6.3%)"},
      {3, 80, "3/80 (3.8%)"},
      {40, 40, "40/40 (100.0%)"},
      {0, 40, "0/40 (0.0%)"},
      {1234, 5000, "1234/5000 (24.7%)"},  // plain integers: no group separators
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Window::RatioText(c.part, c.whole), c.text) << c.part << "/" << c.whole;
  }
}

// The puzzle index counts from 0 and is shown from 1, with -1 for no puzzle. Seconds are cut and
// then raised to at least one, so 0.4 s reads 00:01, and NaN ends there as well. Minutes do not
// roll over into hours: 3725 s is 62 * 60 + 5, shown as 62:05.
TEST(StatisticsTextsTest, BestTimesNameTheirPuzzleAndShowAtLeastOneSecond) {
  const struct {
    float seconds;
    int puzzle;
    const char* text;
  } cases[] = {
      {20, -1, "--"},                             // no puzzle: the time is not consulted
      {GameStatsManager::kNoBestTime, -1, "--"},  // an unsolved set, as loaded
      {0.4f, 0, "(Puzzle #1) - 00:01"},
      {0, 0, "(Puzzle #1) - 00:01"},
      {1.5f, 2, "(Puzzle #3) - 00:01"},
      {75.9f, 4, "(Puzzle #5) - 01:15"},
      {3725, 9, "(Puzzle #10) - 62:05"},
      {std::numeric_limits<float>::quiet_NaN(), 1, "(Puzzle #2) - 00:01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Window::BestTimeText(c.seconds, c.puzzle, "Puzzle"), c.text) << c.seconds;
  }
}

// Here half a second does read 00:00, while zero, negative and NaN averages mean that there is
// nothing to show. The cut is the same as for best times, so 59.99 s stays at 00:59.
TEST(StatisticsTextsTest, AveragesHaveNoOneSecondMinimum) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{60, "01:00"},    {59.99f, "00:59"},
               {0.5f, "00:00"},  {45, "00:45"},
               {6000, "100:00"}, {0, "--"},
               {-1, "--"},       {std::numeric_limits<float>::quiet_NaN(), "--"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Window::GetTimeString(c.seconds), c.text) << c.seconds;
  }
}

// The window's labels and the statistics variables, wired as the screen data wires them.
class StatisticsWindowTest : public ::testing::Test {
 protected:
  // Also the last index of the arrays of five. The best times have four entries and no such row,
  // so they must not be read at this index.
  static constexpr std::size_t kAll = 4;  // the row of all sets

  StatisticsWindowTest() {
    // The selected locale is state shared by the whole process. It is reset before and after each
    // test, so that a language chosen in one cannot change the texts of the next.
    engine::LocalizationSettings::Reset();
    engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
  }
  ~StatisticsWindowTest() override { engine::LocalizationSettings::Reset(); }

  Window* Build() {
    // Created inactive and activated at the end of Build(), so that the window does not start
    // before its labels, variables and event are wired.
    root = engine::GameObject::Create("StatisticsWindow", nullptr, false);
    const auto label = [this](const std::string& name) {
      // Each label is a child of the window's object, so destroying the root takes the labels
      // along.
      auto* go = engine::GameObject::Create(name, root);
      return go->AddComponent<engine::UIText>();
    };
    for (std::size_t i = 0; i < 5; ++i) {
      completed[i] = label("Completed" + std::to_string(i));
      withoutHints[i] = label("WithoutHints" + std::to_string(i));
      average[i] = label("Average" + std::to_string(i));
      if (i < 4) best[i] = label("Best" + std::to_string(i));
    }
    auto* w = root->AddComponent<Window>();
    w->_puzzleLocalizedString = engine::LocalizedString("Statistics", "Puzzle");
    w->_challengesCompletedEasyStatisticsText = completed[0];
    w->_challengesCompletedIntermediateStatisticsText = completed[1];
    w->_challengesCompletedAdvancedStatisticsText = completed[2];
    w->_challengesCompletedExpertStatisticsText = completed[3];
    w->_challengesCompletedStatisticsText = completed[kAll];
    w->_maxLevelEasy = &maxLevel[0];
    w->_maxLevelIntermediate = &maxLevel[1];
    w->_maxLevelAdvanced = &maxLevel[2];
    w->_maxLevelExpert = &maxLevel[3];
    w->_totalPuzzles = &maxLevel[kAll];
    // The solved counts serve two ratios. They are the part in the completed texts and the whole
    // in the texts about hints: with 3 of 12 solved and 2 without hints, the labels read 3/12 and
    // 2/3.
    w->_totalPuzzlesSolvedEasy = &solved[0];
    w->_totalPuzzlesSolvedIntermediate = &solved[1];
    w->_totalPuzzlesSolvedAdvanced = &solved[2];
    w->_totalPuzzlesSolvedExpert = &solved[3];
    w->_totalPuzzlesSolved = &solved[kAll];
    w->_challengesSolvedWithoutHintsEasyStatisticsText = withoutHints[0];
    w->_challengesSolvedWithoutHintsIntermediateStatisticsText = withoutHints[1];
    w->_challengesSolvedWithoutHintsAdvancedStatisticsText = withoutHints[2];
    w->_challengesSolvedWithoutHintsExpertStatisticsText = withoutHints[3];
    w->_challengesSolvedWithoutHintsStatisticsText = withoutHints[kAll];
    w->_totalOfPuzzlesSolvedWithoutHintsEasy = &noHint[0];
    w->_totalOfPuzzlesSolvedWithoutHintsIntermediate = &noHint[1];
    w->_totalOfPuzzlesSolvedWithoutHintsAdvanced = &noHint[2];
    w->_totalOfPuzzlesSolvedWithoutHintsExpert = &noHint[3];
    w->_totalOfPuzzlesSolvedWithoutHints = &noHint[kAll];
    w->_bestTimeLevelEasyStatisticsText = best[0];
    w->_bestTimeLevelIntermediateStatisticsText = best[1];
    w->_bestTimeLevelAdvancedStatisticsText = best[2];
    w->_bestTimeLevelExpertStatisticsText = best[3];
    w->_bestTimeEasy = &bestTime[0];
    w->_bestTimeIntermediate = &bestTime[1];
    w->_bestTimeAdvanced = &bestTime[2];
    w->_bestTimeExpert = &bestTime[3];
    w->_bestTimeLevelEasy = &bestLevel[0];
    w->_bestTimeLevelIntermediate = &bestLevel[1];
    w->_bestTimeLevelAdvanced = &bestLevel[2];
    w->_bestTimeLevelExpert = &bestLevel[3];
    w->_averageSolveTimeEasyStatisticsText = average[0];
    w->_averageSolveTimeIntermediateStatisticsText = average[1];
    w->_averageSolveTimeAdvancedStatisticsText = average[2];
    w->_averageSolveTimeExpertStatisticsText = average[3];
    w->_averageSolveTimeAllLevelsStatisticsText = average[kAll];
    w->_averageSolveTimeEasy = &averageTime[0];
    w->_averageSolveTimeIntermediate = &averageTime[1];
    w->_averageSolveTimeAdvanced = &averageTime[2];
    w->_averageSolveTimeExpert = &averageTime[3];
    w->_averageSolveTime = &averageTime[kAll];
    w->_updateUIEvent = &updateUI;
    root->SetActive(true);
    return w;
  }

  // The statistics of a player with 3 of 12 Easy puzzles solved, 2 without hints, the best in
  // 0.4 s on Easy #1, and 5 of 10 Advanced ones solved, 4 without hints, the best on #7.
  void SomeSolved() {
    // The fifth number in each row is the sum of the four before it, for example 12 + 8 + 10 + 10
    // = 40.
    const std::array<int, 5> sets = {12, 8, 10, 10, 40};
    const std::array<int, 5> solvedCounts = {3, 0, 5, 0, 8};
    const std::array<int, 5> noHints = {2, 0, 4, 0, 6};
    for (std::size_t i = 0; i < 5; ++i) {
      maxLevel[i].SetValue(sets[i]);
      solved[i].SetValue(solvedCounts[i]);
      noHint[i].SetValue(noHints[i]);
    }
    bestTime[0].SetValue(0.4f);
    bestLevel[0].SetValue(0);
    bestTime[2].SetValue(75.9f);
    bestLevel[2].SetValue(6);
    averageTime[0].SetValue(60);
    // A set without a solved puzzle has -1 as its average, which is shown as two dashes.
    averageTime[1].SetValue(-1);
    averageTime[2].SetValue(59.99f);
    averageTime[3].SetValue(-1);
    // The mean of 60 and 59.99. It is cut to 59 whole seconds, so the label reads 00:59 and not
    // 01:00.
    averageTime[kAll].SetValue(59.995f);
  }

  std::array<engine::IntVariable, 5> maxLevel;
  std::array<engine::IntVariable, 5> solved;
  std::array<engine::IntVariable, 5> noHint;
  std::array<engine::FloatVariable, 4> bestTime;
  std::array<engine::IntVariable, 4> bestLevel;
  std::array<engine::FloatVariable, 5> averageTime;
  engine::GameEvent updateUI{"updateUIEvent"};
  // Members are destroyed in reverse order, so the runtime goes before the variables and the event
  // above it, whose addresses a window may still hold. Keep it below them.
  engine::HeadlessRuntime runtime{0.1f};
  engine::GameObject* root = nullptr;
  std::array<engine::UIText*, 5> completed{};
  std::array<engine::UIText*, 5> withoutHints{};
  std::array<engine::UIText*, 4> best{};
  std::array<engine::UIText*, 5> average{};
};

TEST_F(StatisticsWindowTest, BeforeAnyLoadEveryLabelReadsNothingYet) {
  ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("en"));
  // An untouched variable holds 0, which is a valid index and would name puzzle #1, so the absence
  // of a best time has to be set explicitly.
  for (auto& level : bestLevel) level.SetValue(-1);
  Build();
  runtime.Frame();
  for (std::size_t i = 0; i < 5; ++i) {
    // Adds the index to a failure message, since the checks in the loop look alike for each row.
    SCOPED_TRACE(i);
    EXPECT_EQ(completed[i]->text, "0/0 (0.0%)");
    EXPECT_EQ(withoutHints[i]->text, "0/0 (0.0%)");
    EXPECT_EQ(average[i]->text, "--");
    if (i < 4) {
      EXPECT_EQ(best[i]->text, "--");
    }
  }
}

TEST_F(StatisticsWindowTest, TheFirstFrameDrawsEveryGroupFromTheVariables) {
  ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("en"));
  SomeSolved();
  // Intermediate and Expert have no solved puzzle here. Their best times are left unset as well,
  // because the index alone decides on the dashes.
  bestLevel[1].SetValue(-1);
  bestLevel[3].SetValue(-1);
  Build();
  EXPECT_EQ(completed[0]->text, "");  // drawn at the first frame, not at creation
  runtime.Frame();
  const std::array<const char*, 5> completedTexts = {"3/12 (25.0%)", "0/8 (0.0%)", "5/10 (50.0%)",
                                                     "0/10 (0.0%)", "8/40 (20.0%)"};
  const std::array<const char*, 5> withoutHintTexts = {"2/3 (66.7%)", "0/0 (0.0%)", "4/5 (80.0%)",
                                                       "0/0 (0.0%)", "6/8 (75.0%)"};
  const std::array<const char*, 4> bestTexts = {"(Puzzle #1) - 00:01", "--", "(Puzzle #7) - 01:15",
                                                "--"};
  const std::array<const char*, 5> averageTexts = {"01:00", "--", "00:59", "--", "00:59"};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(completed[i]->text, completedTexts[i]);
    EXPECT_EQ(withoutHints[i]->text, withoutHintTexts[i]);
    EXPECT_EQ(average[i]->text, averageTexts[i]);
    if (i < 4) {
      EXPECT_EQ(best[i]->text, bestTexts[i]);
    }
  }
}

TEST_F(StatisticsWindowTest, UpdateUIRedrawsAHiddenWindow) {
  ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("en"));
  Build();
  runtime.Frame();
  // The window is hidden before the values change, so the new texts can only come from the event.
  // Its listener must therefore stay connected while the object is inactive.
  root->SetActive(false);
  SomeSolved();
  updateUI.Raise();
  EXPECT_EQ(completed[0]->text, "3/12 (25.0%)");
  EXPECT_EQ(best[2]->text, "(Puzzle #7) - 01:15");
  EXPECT_EQ(average[0]->text, "01:00");
}

TEST_F(StatisticsWindowTest, AChangeOfLanguageRenamesThePuzzleAndRewritesThePercentages) {
  ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("en"));
  SomeSolved();
  Build();
  runtime.Frame();
  ASSERT_EQ(best[0]->text, "(Puzzle #1) - 00:01");
  // Portuguese and Spanish write the percentage with a decimal comma. The last row returns to
  // English, which shows that a redraw starts from the numbers and not from the text already in
  // the label.
  const struct {
    const char* locale;
    const char* best;
    const char* ratio;
  } cases[] = {{"pt", "(Desafio #1) - 00:01", "2/3 (66,7%)"},
               {"es", "(Puzle #1) - 00:01", "2/3 (66,7%)"},
               {"en", "(Puzzle #1) - 00:01", "2/3 (66.7%)"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale(c.locale));
    // Selecting the locale changes what the texts resolve to, and this event is what tells the
    // window to write them again.
    LanguageManager::onLanguageChange.Raise();
    EXPECT_EQ(best[0]->text, c.best);
    EXPECT_EQ(withoutHints[0]->text, c.ratio);
  }
}

// Its labels are gone with it: a redraw now would write into freed labels (the sanitizer
// build catches that).
TEST_F(StatisticsWindowTest, ADestroyedWindowHearsNoMore) {
  Build();
  runtime.Frame();
  engine::Destroy(root);
  // The frame completes the destruction, so both events are raised with the window really gone. It
  // has to let go of each: updateUI belongs to the fixture and onLanguageChange to
  // LanguageManager, and both outlive the window.
  runtime.Frame();
  updateUI.Raise();
  LanguageManager::onLanguageChange.Raise();
}

}  // namespace
}  // namespace lastpiece
