/*
 * Checks what a generator promises for a given seed: the same seed repeats the same sets, another
 * seed gives others, later sets are harder, and no layout comes back. Sets are compared as
 * formatted text, which covers everything that would be written to a file, and a Verifier judges
 * the rules that span several sets.
 */
#include "generator.h"

#include <gtest/gtest.h>

#include "puzzle_file.h"
#include "verifier.h"

namespace puzzlegen {
namespace {

TEST(GeneratorTest, SameSeedGivesTheSameFiles) {
  Generator first(5);
  Generator second(5);
  // Both generators must be asked for the same sets in the same order, because one call can
  // influence the next: used layouts are not handed out again.
  for (const Difficulty difficulty : {Difficulty::Easy, Difficulty::Intermediate}) {
    EXPECT_EQ(FormatPuzzleSet(first.Generate(difficulty)),
              FormatPuzzleSet(second.Generate(difficulty)))
        << DifficultyName(difficulty);
  }
}

TEST(GeneratorTest, OtherSeedGivesOtherPuzzlesAndGuids) {
  const PuzzleSet a = Generator(5).Generate(Difficulty::Easy);
  const PuzzleSet b = Generator(6).Generate(Difficulty::Easy);
  EXPECT_NE(FormatPuzzleSet(a), FormatPuzzleSet(b));
  EXPECT_NE(a.puzzles.front().guid, b.puzzles.front().guid);
}

TEST(GeneratorTest, LaterSetsStartAboutWhereTheEarlierOnesStand) {
  Generator generator(5);
  Verifier verifier;
  for (const Difficulty difficulty : {Difficulty::Easy, Difficulty::Intermediate}) {
    verifier.Check(generator.Generate(difficulty), difficulty);
  }
  EXPECT_TRUE(verifier.Problems().empty());
  // Guards the indexing below and shows that no puzzle was dropped without a report.
  ASSERT_EQ(verifier.Reports().size(), 2 * kPuzzlesPerSet);
  const auto& reports = verifier.Reports();
  // Reports follow the order of checking, so the easy set fills the first kPuzzlesPerSet places.
  // With 40 per set, index 20 is the middle of the easy set and index 40 the first intermediate
  // puzzle.
  const double easyMedian = reports[kPuzzlesPerSet / 2].failProbability;
  EXPECT_GE(reports[kPuzzlesPerSet].failProbability, easyMedian);
  EXPECT_LT(reports.front().failProbability, reports.back().failProbability);
  // Stricter than the verifier, which accepts any puzzle with at least one solution.
  for (const PuzzleReport& report : reports) EXPECT_EQ(report.solutions, 1u);
}

TEST(GeneratorTest, LayoutsAreNeverReusedByOneGenerator) {
  Generator generator(5);
  const PuzzleSet first = generator.Generate(Difficulty::Easy);
  // Asks for the same difficulty twice, where a repeated layout would be most likely.
  const PuzzleSet again = generator.Generate(Difficulty::Easy);
  Verifier verifier;
  verifier.Check(first, Difficulty::Easy);
  verifier.Check(again, Difficulty::Easy);
  EXPECT_FALSE(verifier.HasProblem(ProblemKind::DuplicatePosition));
  EXPECT_FALSE(verifier.HasProblem(ProblemKind::DuplicateGuid));
}

}  // namespace
}  // namespace puzzlegen
