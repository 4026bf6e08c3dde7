/*
 * Checks that solves, times and coins are counted correctly, survive a restart and are shown
 * correctly to the player. Each test first plays real puzzles, so the statistics come from the
 * game itself, and then launches again on the same save. The expected values are taken from the
 * puzzle records and the shared values before that second launch. One test compares the shared
 * values, one the texts of the statistics window, and one follows the balance on the start screen
 * through a reset. Waiting for the coins to land and for a little more run time matters, because
 * the balance is still changing just after a solve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "board/resource_manager.h"
#include "board/timer.h"
#include "e2e_fixture.h"
#include "engine/core/find.h"
#include "engine/ui/ui_text.h"
#include "foundation/shared_keys.h"
#include "progress/coin_counter_display.h"
#include "progress/game_stats_manager.h"
#include "progress/statistics_window_controller.h"
#include "puzzle/level_loader.h"

namespace lastpiece::testing {
namespace {

using StatisticsTest = E2eTest;

TEST_F(StatisticsTest, AFirstSolveIsCountedStoredAndReadBackAfterARestart) {
  const PuzzleSetDefinition easy = Set(Difficult::Easy);
  const std::vector<Move> solution = Solution(easy.puzzles[0]);
  ASSERT_FALSE(solution.empty());
  ASSERT_TRUE(Launch({Difficult::Easy, 0}));
  EXPECT_EQ(Shared(keys::maxLevelEasy).Value(), static_cast<int>(easy.puzzles.size()));
  EXPECT_EQ(Shared(keys::totalPuzzlesSolvedEasy).Value(), 0);
  Play(solution);
  ASSERT_TRUE(RunUntil([] { return NextButton() != nullptr; }, 10));
  ResourceManager* coins = engine::FindObjectOfType<ResourceManager>();
  ASSERT_NE(coins, nullptr);
  // The Next button does not mean that the payout is over, so the balance is read only after the
  // last coin has landed.
  ASSERT_TRUE(RunUntil([coins] { return coins->valueInFlight() == 0; }, 2));
  runtime->Seconds(1);

  // These are copied into locals because the second launch below replaces the running game, and
  // they are what its values are compared with.
  const float elapsed = Loader()->currentPuzzleInstance()->elapsedTime;
  const int coinAmount = Shared(keys::coinAmount).Value();
  const int earned = Shared(keys::totalCoinsEarned).Value();
  EXPECT_GT(earned, 0);
  EXPECT_EQ(Shared(keys::totalPuzzlesSolvedEasy).Value(), 1);
  EXPECT_EQ(Shared(keys::totalPuzzlesSolved).Value(), 1);
  // With a single solve, the best, average and total times are all that one time, so exact float
  // equality is expected.
  EXPECT_EQ(Shared(keys::bestTimeEasy).Value(), elapsed);
  // The level of the best time is stored as an index from 0; the statistics window writes it from
  // 1.
  EXPECT_EQ(Shared(keys::bestTimeLevelEasy).Value(), 0);
  EXPECT_EQ(Shared(keys::averageSolveTime).Value(), elapsed);
  EXPECT_EQ(Shared(keys::totalPlaytime).Value(), elapsed);

  // A restart reads the same statistics back from the save file.
  ASSERT_TRUE(Launch({Difficult::Easy, 1}));
  // Puzzle 2 is open now but not solved, so the counts must still be 1.
  EXPECT_EQ(Shared(keys::totalPuzzlesSolvedEasy).Value(), 1);
  EXPECT_EQ(Shared(keys::totalPuzzlesSolved).Value(), 1);
  EXPECT_EQ(Shared(keys::totalSolveTimeEasy).Value(), elapsed);
  EXPECT_EQ(Shared(keys::averageSolveTimeEasy).Value(), elapsed);
  EXPECT_EQ(Shared(keys::bestTimeEasy).Value(), elapsed);
  EXPECT_EQ(Shared(keys::bestTimeLevelEasy).Value(), 0);
  EXPECT_EQ(Shared(keys::coinAmount).Value(), coinAmount);
  EXPECT_EQ(Shared(keys::totalCoinsEarned).Value(), earned);
  EXPECT_EQ(Shared(keys::totalPlaytime).Value(), elapsed);
}

// "mm:ss" of whole minutes and seconds, as the statistics window writes a time.
std::string MinutesSeconds(float seconds, bool atLeastOne) {
  // Both parts are rounded down, so 75.8 seconds gives 1 minute and 15 seconds, written "01:15".
  long long minutes = static_cast<long long>(std::floor(seconds / 60));
  long long rest = static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)));
  // With atLeastOne, a time under one second, such as 0.4, reads "00:01" rather than "00:00". The
  // best time is expected in this form, the averages are not.
  if (atLeastOne && minutes == 0 && rest == 0) rest = 1;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, rest);
  return text;
}

// Easy #1 and #3 solved as they come, #2 after a hint; the player starts the game again and
// opens the statistics window from the start screen's menu.
TEST_F(StatisticsTest, ThreeSolvesOneWithAHintReadAsExpectedInTheWindowAfterARestart) {
  const PuzzleSetDefinition easy = Set(Difficult::Easy);
  const int setSize = static_cast<int>(easy.puzzles.size());
  std::vector<std::vector<Move>> solutions;
  for (int i = 0; i < 3; ++i) {
    solutions.push_back(Solution(easy.puzzles[static_cast<std::size_t>(i)]));
    ASSERT_FALSE(solutions.back().empty());
  }
  ASSERT_TRUE(Launch({Difficult::Easy, 0}, Start::ReturningPlayer, "en"));
  auto* timer = engine::FindObjectOfType<Timer>();
  ASSERT_NE(timer, nullptr);
  auto* counter = engine::FindObjectOfType<CoinCounterDisplay>();
  ASSERT_NE(counter, nullptr);
  const auto* counterText = counter->gameObject()->GetComponent<engine::UIText>();
  // The timer, the counter and this manager are looked up once and used for all three puzzles, so
  // the test relies on Next keeping these objects alive.
  ResourceManager* coins = engine::FindObjectOfType<ResourceManager>();
  ASSERT_NE(coins, nullptr);

  std::vector<float> times;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(LoadedGuid(), easy.puzzles[static_cast<std::size_t>(i)].guid);
    // Only the second puzzle takes a hint, which is what makes two of three solves count as solved
    // without hints further down.
    if (i == 1) {
      ASSERT_TRUE(TapWhenShown("HintButton"));
      runtime->Seconds(0.5f);
      ASSERT_TRUE(TapWhenShown("FirstMove"));
      runtime->Seconds(0.5f);
      // The solution is played only once the clock runs again after the hint.
      ASSERT_TRUE(RunUntil([] { return ClockRunning(); }, 10));
    }
    runtime->Seconds(1.5f);  // some time on the clock
    Play(solutions[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(RunUntil([] { return NextButton() != nullptr; }, 10));
    ASSERT_TRUE(RunUntil([coins] { return coins->valueInFlight() == 0; }, 2));
    // The times are stored in puzzle order, so the position in this list plus one is the puzzle
    // number the window shows.
    times.push_back(Loader()->currentPuzzleInstance()->elapsedTime);
    // The countdown keeps the time that was left; the balance shows every coin that landed.
    EXPECT_NE(timer->GetComponent<engine::UIText>()->text, "00:00");
    EXPECT_EQ(counterText->text, std::to_string(Shared(keys::coinAmount).Value()));
    // The third solve stays on its completed screen: there is no fourth solution to play.
    if (i < 2) {
      Tap(*NextButton());
      ASSERT_TRUE(RunUntil(
          [&] {
            return LoadedGuid() == easy.puzzles[static_cast<std::size_t>(i) + 1].guid &&
                   ClockRunning();
          },
          10));
    }
  }
  runtime->Seconds(1);  // the last save
  const int coinAmount = Shared(keys::coinAmount).Value();
  EXPECT_GT(coinAmount, 0);

  ASSERT_TRUE(LaunchToStart(Start::ReturningPlayer, "en"));
  ASSERT_TRUE(TapWhenShown("Statistics"));
  runtime->Seconds(0.5f);
  auto* window = engine::FindObjectOfType<StatisticsWindowController>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Shared(keys::coinAmount).Value(), coinAmount);

  const std::string easySize = std::to_string(setSize);
  // The total takes the four sets to be of equal size, so 40 puzzles in each give 160.
  const std::string all = std::to_string(4 * setSize);
  // The percentages are written out, so they hold only for sets of 40: 3/40 is 7.5%, and 3/160 is
  // 1.875%, shown as 1.9%.
  EXPECT_EQ(window->_challengesCompletedEasyStatisticsText->text, "3/" + easySize + " (7.5%)");
  EXPECT_EQ(window->_challengesCompletedIntermediateStatisticsText->text,
            "0/" + easySize + " (0.0%)");
  EXPECT_EQ(window->_challengesCompletedStatisticsText->text, "3/" + all + " (1.9%)");
  // The base here is the number of solved puzzles, not the size of the set: two of three solves
  // were made without a hint.
  EXPECT_EQ(window->_challengesSolvedWithoutHintsEasyStatisticsText->text, "2/3 (66.7%)");
  // A set with no solves has a base of 0, and the window must still show 0.0% for it.
  EXPECT_EQ(window->_challengesSolvedWithoutHintsExpertStatisticsText->text, "0/0 (0.0%)");
  EXPECT_EQ(window->_challengesSolvedWithoutHintsStatisticsText->text, "2/3 (66.7%)");
  // On equal times min_element gives the earliest, so a tie is expected to name the lower puzzle
  // number.
  const auto best = std::min_element(times.begin(), times.end());
  EXPECT_EQ(window->_bestTimeLevelEasyStatisticsText->text,
            "(Puzzle #" + std::to_string(best - times.begin() + 1) + ") - " +
                MinutesSeconds(*best, true));
  // No advanced puzzle was solved, so there is no best time and dashes stand in its place.
  EXPECT_EQ(window->_bestTimeLevelAdvancedStatisticsText->text, "--");
  const float average = (times[0] + times[1] + times[2]) / 3;
  EXPECT_EQ(window->_averageSolveTimeEasyStatisticsText->text, MinutesSeconds(average, false));
  EXPECT_EQ(window->_averageSolveTimeIntermediateStatisticsText->text, "--");
  // All solves were in the easy set, so the average over all levels equals the easy average.
  EXPECT_EQ(window->_averageSolveTimeAllLevelsStatisticsText->text, MinutesSeconds(average, false));
}

// On the start screen the balance stands beside a coin; resetting progress there counts it down
// to 0, which is what the save file then holds.
TEST_F(StatisticsTest, AResetOnTheStartScreenCountsTheBalanceDownToZero) {
  const std::vector<Move> solution = Solution(Set(Difficult::Easy).puzzles[0]);
  ASSERT_TRUE(Launch({Difficult::Easy, 0}));
  Play(solution);
  ASSERT_TRUE(RunUntil([] { return NextButton() != nullptr; }, 10));
  runtime->Seconds(1);
  const int balance = Shared(keys::coinAmount).Value();
  // A balance of 0 would make the countdown below meaningless, so the test stops here in that
  // case.
  ASSERT_GT(balance, 0);

  ASSERT_TRUE(LaunchToStart());
  auto* counter = engine::FindObjectOfType<CoinCounterDisplay>();
  ASSERT_NE(counter, nullptr);
  const auto* text = counter->gameObject()->GetComponent<engine::UIText>();
  EXPECT_EQ(text->text, std::to_string(balance));
  ASSERT_TRUE(TapWhenShown("ResetProgress"));
  runtime->Seconds(0.5f);
  ASSERT_TRUE(TapWhenShown("ResetConfirm"));
  runtime->Seconds(1.0f);
  // One second after the confirmation the label must be strictly between 0 and the old balance,
  // which shows that it counts down instead of jumping.
  const int halfway = std::stoi(text->text);
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, balance);
  // This makes 2.5 seconds since the confirmation, by which time the countdown must have ended.
  runtime->Seconds(1.5f);
  EXPECT_EQ(text->text, "0");
  EXPECT_EQ(Shared(keys::coinAmount).Value(), 0);
  // A separate store reads the saved value rather than the running game's. The default of -1 tells
  // a missing entry from a stored 0, so the reset must really have written the zero.
  EXPECT_EQ(engine::SaveStore(dataPath).Load<int>(GameStatsManager::kCoinAmountKey, -1), 0);
}

}  // namespace
}  // namespace lastpiece::testing
