/*
 * Tests the seeded layout search for several sizes and seeds. Each layout must have the requested
 * number of pieces, stay within one chess set, be listed in cell order and be playable, and a
 * fresh solver must arrive at the outcome the search reported. Repeating a seed must repeat the
 * layout.
 */
#include "layout_search.h"

#include <gtest/gtest.h>

#include <array>

#include "puzzle_set.h"
#include "solver.h"

namespace puzzlegen {
namespace {

TEST(LayoutSearchTest, FindsPlayableLayoutsWithinOneChessSet) {
  for (const int pieces : {3, 5, 8}) {
    for (std::uint64_t seed = 0; seed < 4; ++seed) {
      const auto found = SearchLayout(seed, pieces, 300);
      ASSERT_TRUE(found) << pieces << " pieces, seed " << seed;
      ASSERT_EQ(found->pieces.size(), static_cast<std::size_t>(pieces));
      std::array<int, kPieceTypeCount> perType{};
      for (std::size_t i = 0; i < found->pieces.size(); ++i) {
        ++perType[static_cast<std::size_t>(found->pieces[i].type)];
        if (i > 0) {
          // Strictly rising indices prove the order and also that no two pieces share a cell.
          EXPECT_LT(CellIndex(found->pieces[i - 1].cell), CellIndex(found->pieces[i].cell));
        }
      }
      for (std::size_t type = 0; type < perType.size(); ++type) {
        EXPECT_LE(perType[type], kChessSetLimits[type]);
      }
      // The reported outcome is the layout's own, as listed.
      const Outcome outcome = Solver(Board(found->pieces)).StartOutcome();
      EXPECT_EQ(outcome.solutions, found->outcome.solutions);
      EXPECT_DOUBLE_EQ(outcome.failProbability, found->outcome.failProbability);
      EXPECT_TRUE(IsPlayable(outcome));
    }
  }
}

TEST(LayoutSearchTest, SameSeedSameLayout) {
  const auto a = SearchLayout(42, 6, 300);
  const auto b = SearchLayout(42, 6, 300);
  // Both results must be present before they are dereferenced below.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->pieces, b->pieces);
}

TEST(LayoutSearchTest, PlayableMeansSolvableAndLosable) {
  // The values are solutions, chance of failing and survivor bits. A playable {1, 0.5, 1} can be
  // won and lost; {2, 0.0, 3} cannot be lost, whichever of pieces 0 and 1 survives.
  EXPECT_TRUE(IsPlayable({1, 0.5, 1}));
  EXPECT_FALSE(IsPlayable({0, 1.0, 0})) << "no solution";
  EXPECT_FALSE(IsPlayable({2, 0.0, 3})) << "every capture wins";
}

}  // namespace
}  // namespace puzzlegen
