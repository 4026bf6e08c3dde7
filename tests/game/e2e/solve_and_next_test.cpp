/*
 * Follows a solved puzzle through its reward and on to whatever the Next button loads. The first
 * test samples the completed screen while the points count up, compares them with the coin
 * balance, then presses Next and checks that the second puzzle starts with its state reset. The
 * parameterized test starts at the last puzzle of each set, where Next must cross into another set
 * or return to the start screen. Both wait on conditions with a time limit, because the count, the
 * coins and the loading take several frames.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/resource_manager.h"
#include "e2e_fixture.h"
#include "engine/ui/ui_text.h"
#include "screens/game_content.h"

namespace lastpiece::testing {
namespace {

int Coins() {
  return Shared(keys::coinAmount).Value();
}

// Gives -1 for a label that is gone, a value no count reaches, so the mid-count checks ignore it
// and an equality check fails. The text has to start with a number, because std::stoi throws
// otherwise.
int Shown(const engine::Handle<engine::UIText>& label) {
  return label ? std::stoi(label->text) : -1;
}

using SolveAndNextTest = E2eTest;

TEST_F(SolveAndNextTest, TheCountUpPaysItsPointsAsCoinsAndNextLoadsTheSecondPuzzle) {
  const PuzzleSetDefinition easy = Set(Difficult::Easy);
  ASSERT_GE(easy.puzzles.size(), 2u);
  const std::vector<Move> solution = Solution(easy.puzzles[0]);
  ASSERT_FALSE(solution.empty());
  ASSERT_TRUE(Launch({Difficult::Easy, 0}));
  // The payout is measured as a difference from this balance, so it has to be read before the
  // puzzle is solved.
  const int coinsBefore = Coins();
  Play(solution);

  ASSERT_TRUE(RunUntil([] { return CompletedScreen() != nullptr; }, 2));
  LevelCompletedInfoUI* info = CompletedScreen();
  EXPECT_FALSE(ClockRunning());
  const int completionPoints = tuning.completionPoints.easy;
  EXPECT_EQ(Shared(keys::currentLevelCompletedPoints).Value(), completionPoints);
  // The clock stopped with the solve, so the time points are fixed from here on.
  const int timePoints = info->GetTimePoints();
  EXPECT_GT(timePoints, 0);
  EXPECT_LE(timePoints, tuning.maxTimePoints.easy + 1);

  // Through the count: the numbers climb, and the balance grows only as coins land, never past
  // what has been counted.
  bool sawCompletionMidCount = false;
  // The flags gather over all samples, because the numbers move on between polls and a single
  // reading at the end would show just the final values.
  bool sawTimeMidCount = false;
  bool sawCoinsLandBeforeTheEnd = false;
  bool overpaid = false;
  const int total = completionPoints + timePoints;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The condition does two jobs: it takes a sample at each poll, and it ends the wait once
        // the Next button is there.
        const int completion = Shown(info->_levelCompletedPointsText);
        const int time = Shown(info->_timePointsText);
        const int paid = Coins() - coinsBefore;
        sawCompletionMidCount |= completion > 0 && completion < completionPoints;
        sawTimeMidCount |= time > 0 && time < timePoints;
        sawCoinsLandBeforeTheEnd |= paid > 0 && paid < total;
        // Once set, this stays set. With 60 and 0 on the labels, 60 coins paid is fine, but 61 at
        // any poll marks the run as overpaid.
        overpaid |= paid > completion + time;
        return NextButton() != nullptr;
      },
      10));
  EXPECT_TRUE(sawCompletionMidCount);
  EXPECT_TRUE(sawTimeMidCount);
  EXPECT_TRUE(sawCoinsLandBeforeTheEnd);
  EXPECT_FALSE(overpaid);
  EXPECT_EQ(Shown(info->_levelCompletedPointsText), completionPoints);
  EXPECT_EQ(Shown(info->_timePointsText), timePoints);

  ResourceManager* coins = engine::FindObjectOfType<ResourceManager>();
  ASSERT_NE(coins, nullptr);
  // The Next button can appear while coins are still on their way, so the exact total is compared
  // only when no value is left in flight.
  ASSERT_TRUE(RunUntil([coins] { return coins->valueInFlight() == 0; }, 2));
  EXPECT_EQ(Coins() - coinsBefore, total);
  // No earlier value is subtracted here, so this relies on the earned total starting at 0 in the
  // test's save.
  EXPECT_EQ(Shared(keys::totalCoinsEarned).Value(), total);

  ASSERT_TRUE(PressNextWhenShown());
  // The guid alone would match as soon as the puzzle is loaded; waiting for the clock as well
  // means that play has begun.
  ASSERT_TRUE(RunUntil([&] { return LoadedGuid() == easy.puzzles[1].guid && ClockRunning(); }, 10));
  EXPECT_TRUE(OnScreen(SceneIndexes::GAME_SCREEN));
  EXPECT_EQ(Shared(keys::currentLevelIndex).Value(), 1);
  EXPECT_EQ(Shared(keys::chessPieceRuntimeSet).Count(),
            static_cast<int>(easy.puzzles[1].pieces.size()));
  EXPECT_EQ(CompletedScreen(), nullptr);
  EXPECT_FALSE(Shared(keys::levelCompleted).Value());
  EXPECT_EQ(Coins() - coinsBefore, total);  // nothing paid twice
}

// One row of the parameterized test: the set whose last puzzle is played, and where Next is
// expected to lead.
struct LastPuzzleCase {
  Difficult set;
  std::optional<Difficult> nextSet;  // none: the game goes back to "Start"
};

class LastPuzzleOfASetTest : public E2eTest,
                             public ::testing::WithParamInterface<LastPuzzleCase> {};

TEST_P(LastPuzzleOfASetTest, NextGoesOnToTheNextSetOrBackToStart) {
  const LastPuzzleCase c = GetParam();
  const PuzzleSetDefinition set = Set(c.set);
  ASSERT_FALSE(set.puzzles.empty());
  // Level indexes count from 0, so a set of 40 puzzles ends at index 39.
  const int last = static_cast<int>(set.puzzles.size()) - 1;
  const std::vector<Move> solution = Solution(set.puzzles.back());
  ASSERT_FALSE(solution.empty());

  ASSERT_TRUE(Launch({c.set, last}));
  EXPECT_EQ(LoadedGuid(), set.puzzles.back().guid);
  EXPECT_EQ(Shared(keys::currentLevelIndex).Value(), last);
  Play(solution);
  EXPECT_TRUE(Shared(keys::levelCompleted).Value());
  ASSERT_TRUE(PressNextWhenShown());

  // With no following set there is no puzzle to compare, so the case ends once the start screen is
  // reached.
  if (!c.nextSet) {
    ASSERT_TRUE(RunUntil([] { return OnScreen(SceneIndexes::START_SCREEN); }, 10));
    return;
  }
  const PuzzleSetDefinition next = Set(*c.nextSet);
  ASSERT_FALSE(next.puzzles.empty());
  ASSERT_TRUE(RunUntil([&] { return LoadedGuid() == next.puzzles[0].guid && ClockRunning(); }, 10));
  EXPECT_TRUE(OnScreen(SceneIndexes::GAME_SCREEN));
  // The guid shows which puzzle was loaded; this checks that the current set was switched along
  // with it, which the level index and its maximum below depend on.
  EXPECT_EQ(LoadGameContent().currentLevels->difficult, *c.nextSet);
  EXPECT_EQ(Shared(keys::currentLevelIndex).Value(), 0);
  EXPECT_EQ(Shared(keys::maxLevelIndex).Value(), static_cast<int>(next.puzzles.size()) - 1);
  EXPECT_EQ(Shared(keys::chessPieceRuntimeSet).Count(),
            static_cast<int>(next.puzzles[0].pieces.size()));
}

INSTANTIATE_TEST_SUITE_P(Sets, LastPuzzleOfASetTest,
                         ::testing::Values(LastPuzzleCase{Difficult::Easy, Difficult::Intermediate},
                                           LastPuzzleCase{Difficult::Intermediate,
                                                          Difficult::Advanced},
                                           LastPuzzleCase{Difficult::Advanced, Difficult::Expert},
                                           LastPuzzleCase{Difficult::Expert, std::nullopt}),
                         [](const ::testing::TestParamInfo<LastPuzzleCase>& info) {
                           // The set's name becomes the suffix of the test name, so it must be
                           // unique among the rows and made of characters GoogleTest accepts.
                           return std::string(DifficultName(info.param.set));
                         });

}  // namespace
}  // namespace lastpiece::testing
