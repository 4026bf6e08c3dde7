/*
 * Plays the first easy puzzle through to its end by dragging along a solution obtained beforehand,
 * then checks the outcome in the shared values and in the puzzle's own record. The launch has to
 * come first, since the listener, the loader and the piece set are all taken from the running
 * game. The listener is added before the first drag, so the completion event is counted from the
 * start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "e2e_fixture.h"

namespace lastpiece::testing {
namespace {

using PlayEasyPuzzleTest = E2eTest;

TEST_F(PlayEasyPuzzleTest, DraggingTheSolutionSolvesTheFirstEasyPuzzle) {
  const PuzzleSetDefinition easy = Set(Difficult::Easy);
  ASSERT_FALSE(easy.puzzles.empty());
  const std::vector<Move> solution = Solution(easy.puzzles[0]);
  ASSERT_FALSE(solution.empty());

  ASSERT_TRUE(Launch({Difficult::Easy, 0}));
  auto& solves = Shared(keys::levelCompletedEvent);
  int completions = 0;
  solves.AddListener([&completions] { ++completions; });

  LevelLoader* loader = Loader();
  ASSERT_NE(loader, nullptr);
  const auto record = loader->currentPuzzleInstance();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->puzzleGuid, easy.puzzles[0].guid);
  const auto& pieces = Shared(keys::chessPieceRuntimeSet);
  ASSERT_EQ(pieces.Count(), static_cast<int>(easy.puzzles[0].pieces.size()));

  for (std::size_t i = 0; i < solution.size(); ++i) {
    Drag(solution[i]);
    // Each move captures one piece and one piece remains at the end, so five pieces need four
    // moves: the count is 4 after i = 0 and 1 after i = 3.
    EXPECT_EQ(pieces.Count(), static_cast<int>(solution.size() - i)) << "after capture " << i;
  }

  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Shared(keys::levelCompleted).Value());
  EXPECT_TRUE(record->solved);
  EXPECT_GT(record->elapsedTime, 0);
  EXPECT_EQ(Shared(keys::lastSolvedLevelEasy).Value(), 0);
  EXPECT_EQ(Shared(keys::totalPlaytime).Value(), record->elapsedTime);
}

}  // namespace
}  // namespace lastpiece::testing
