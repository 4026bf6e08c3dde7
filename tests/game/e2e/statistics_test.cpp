#include <gtest/gtest.h>

#include <vector>

#include "board/resource_manager.h"
#include "e2e_fixture.h"
#include "engine/core/find.h"
#include "foundation/shared_keys.h"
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
  ASSERT_TRUE(RunUntil([coins] { return coins->valueInFlight() == 0; }, 2));
  runtime->Seconds(1);

  const float elapsed = Loader()->currentPuzzleInstance()->elapsedTime;
  const int coinAmount = Shared(keys::coinAmount).Value();
  const int earned = Shared(keys::totalCoinsEarned).Value();
  EXPECT_GT(earned, 0);
  EXPECT_EQ(Shared(keys::totalPuzzlesSolvedEasy).Value(), 1);
  EXPECT_EQ(Shared(keys::totalPuzzlesSolved).Value(), 1);
  EXPECT_EQ(Shared(keys::bestTimeEasy).Value(), elapsed);
  EXPECT_EQ(Shared(keys::bestTimeLevelEasy).Value(), 0);
  EXPECT_EQ(Shared(keys::averageSolveTime).Value(), elapsed);
  EXPECT_EQ(Shared(keys::totalPlaytime).Value(), elapsed);

  // A restart reads the same statistics back from the save file.
  ASSERT_TRUE(Launch({Difficult::Easy, 1}));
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

}  // namespace
}  // namespace lastpiece::testing
