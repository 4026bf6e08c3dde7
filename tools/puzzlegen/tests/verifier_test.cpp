/*
 * Tests the verifier with one generated easy set, with edited copies of it and with small folders
 * of files. The fixture generates the set once for the whole suite, so a test copies it before
 * changing it. Most checks use a fresh Verifier; the test across sets passes two sets to the same
 * one, because guids and positions are remembered between calls of Check. The folder tests reach
 * the same rules through VerifyFolder and files in the temporary directory.
 */
#include "verifier.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "generator.h"
#include "guid.h"
#include "puzzle_file.h"

namespace puzzlegen {
namespace {

// The set is shared through a static pointer: gtest creates it before the first test of the suite
// and frees it after the last. Writing through easy_ would change what the later tests see.
class VerifierTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { easy_ = new PuzzleSet(Generator(11).Generate(Difficulty::Easy)); }
  static void TearDownTestSuite() {
    delete easy_;
    easy_ = nullptr;
  }

  // A new Verifier for each call keeps the guids and positions of an earlier check from counting
  // as duplicates in this one.
  static Verifier Check(const PuzzleSet& set) {
    Verifier verifier;
    verifier.Check(set, Difficulty::Easy);
    return verifier;
  }

  static PuzzleSet* easy_;
};

PuzzleSet* VerifierTest::easy_ = nullptr;

// Bishop a (1,0), bishop b (2,0), rook c (1,1): the one solution is c×a then c×b.
Puzzle OneSolutionPuzzle() {
  // The three numbers index the piece list: piece 2 (c) takes piece 0 (a) first, and piece 2 is
  // the one left at the end.
  return {GuidText(1, 2),
          {{PieceType::Bishop, {1, 0}}, {PieceType::Bishop, {2, 0}}, {PieceType::Rook, {1, 1}}},
          2,
          0,
          2};
}

TEST_F(VerifierTest, GeneratedSetIsSound) {
  const Verifier verifier = Check(*easy_);
  // The streamed message is evaluated only when the expectation fails, so Problems()[0] is not
  // reached while the list is empty.
  EXPECT_TRUE(verifier.Problems().empty())
      << verifier.Problems().size() << " problems, first: " << verifier.Problems()[0].text;
  ASSERT_EQ(verifier.Reports().size(), kPuzzlesPerSet);
  for (const PuzzleReport& report : verifier.Reports()) {
    EXPECT_GE(report.solutions, 1u);
    // Both bounds are strict: a generated puzzle must leave room to go wrong and still be
    // solvable.
    EXPECT_GT(report.failProbability, 0.0);
    EXPECT_LT(report.failProbability, 1.0);
  }
}

TEST_F(VerifierTest, ReportsWhatItMeasured) {
  PuzzleSet set = *easy_;
  set.puzzles.front() = OneSolutionPuzzle();
  const Verifier verifier = Check(set);
  const PuzzleReport& report = verifier.Reports().front();
  EXPECT_EQ(report.number, 1u);
  EXPECT_EQ(report.guid, GuidText(1, 2));
  EXPECT_EQ(report.pieces,
            (std::vector<PieceType>{PieceType::Bishop, PieceType::Bishop, PieceType::Rook}));
  EXPECT_EQ(report.solutions, 1u);
  // Two first moves exist: c takes a, which leads to the solution, and b takes c, which leaves two
  // bishops side by side that cannot take each other. One of two equally likely openings fails,
  // hence 0.5.
  EXPECT_DOUBLE_EQ(report.failProbability, 0.5);
}

// One way to spoil the set: breakSet edits a copy in place, and expected is the kind of problem
// that must then be found.
struct BreakCase {
  const char* name;
  std::function<void(PuzzleSet&)> breakSet;
  ProblemKind expected;
};

TEST_F(VerifierTest, RejectsEachBrokenRule) {
  const std::vector<BreakCase> cases = {
      {"wrong difficulty in the file", [](PuzzleSet& s) { s.difficulty = Difficulty::Expert; },
       ProblemKind::WrongDifficulty},
      {"a puzzle missing", [](PuzzleSet& s) { s.puzzles.pop_back(); },
       ProblemKind::WrongPuzzleCount},
      {"guid not in guid form", [](PuzzleSet& s) { s.puzzles[3].guid = "guid not set"; },
       ProblemKind::BadGuid},
      {"guid in upper case",
       [](PuzzleSet& s) {
         // Digits and dashes pass through toupper unchanged, so only the letters a to f make this
         // guid wrong.
         for (char& c : s.puzzles[3].guid) c = static_cast<char>(std::toupper(c));
       },
       ProblemKind::BadGuid},
      {"duplicate guid", [](PuzzleSet& s) { s.puzzles[5].guid = s.puzzles[2].guid; },
       ProblemKind::DuplicateGuid},
      {"too few pieces for the set",
       [](PuzzleSet& s) {
         // The rook can take the bishop along the row and the hints say so, which leaves the
         // number of pieces as the flaw of this puzzle.
         s.puzzles[0].pieces = {{PieceType::Rook, {0, 0}}, {PieceType::Bishop, {3, 0}}};
         s.puzzles[0].firstAttacker = 0;
         s.puzzles[0].firstTarget = 1;
         s.puzzles[0].lastPiece = 0;
       },
       ProblemKind::WrongPieceCount},
      {"three rooks",
       [](PuzzleSet& s) {
         // Rook 0 can take its two neighbours in turn, so the position is solvable with these
         // hints and only the third rook breaks a rule.
         s.puzzles[0].pieces = {
             {PieceType::Rook, {0, 0}}, {PieceType::Rook, {1, 0}}, {PieceType::Rook, {2, 0}}};
         s.puzzles[0].firstAttacker = 0;
         s.puzzles[0].firstTarget = 1;
         s.puzzles[0].lastPiece = 0;
       },
       ProblemKind::TooManyOfType},
      {"two kings",
       [](PuzzleSet& s) {
         s.puzzles[0].pieces = {
             {PieceType::King, {0, 0}}, {PieceType::King, {1, 0}}, {PieceType::Rook, {2, 0}}};
       },
       ProblemKind::TooManyOfType},
      {"two pieces on one cell",
       [](PuzzleSet& s) { s.puzzles[4].pieces[1].cell = s.puzzles[4].pieces[0].cell; },
       ProblemKind::BadLayout},
      {"unsolvable",
       [](PuzzleSet& s) {
         // The knights stand three cells apart both ways, and the bishop is three cells from each
         // along a straight line. Neither a knight's jump nor a diagonal joins two of them, so no
         // capture exists.
         s.puzzles[0].pieces = {
             {PieceType::Knight, {0, 0}}, {PieceType::Knight, {3, 3}}, {PieceType::Bishop, {3, 0}}};
       },
       ProblemKind::Unsolvable},
      {"first move is a losing opening",
       [](PuzzleSet& s) {
         // Here b takes c, a legal capture that leaves the bishops on (2,0)'s old neighbour cells
         // (1,1) and (1,0), with no move left.
         s.puzzles[0] = OneSolutionPuzzle();
         s.puzzles[0].firstAttacker = 1;
         s.puzzles[0].firstTarget = 2;
       },
       ProblemKind::HintsNotFromSolution},
      {"first move is no capture",
       [](PuzzleSet& s) {
         // Here a would take b, but they stand side by side in a row and a bishop moves
         // diagonally.
         s.puzzles[0] = OneSolutionPuzzle();
         s.puzzles[0].firstAttacker = 0;
         s.puzzles[0].firstTarget = 1;
       },
       ProblemKind::HintsNotFromSolution},
      {"last piece is not the survivor of that solution",
       [](PuzzleSet& s) {
         // The first move stays right, but piece 1 (b) is captured in the solution; the survivor
         // is c, piece 2.
         s.puzzles[0] = OneSolutionPuzzle();
         s.puzzles[0].lastPiece = 1;
       },
       ProblemKind::HintsNotFromSolution},
      {"same position twice, pieces listed in another order",
       [](PuzzleSet& s) {
         // The new guid keeps the copy from being a duplicate by name, so only the set of occupied
         // cells can give it away. The hint indices are not adjusted to the swapped list.
         Puzzle copy = s.puzzles[1];
         std::swap(copy.pieces.front(), copy.pieces.back());
         copy.guid = GuidText(3, 4);
         s.puzzles[20] = copy;
       },
       ProblemKind::DuplicatePosition},
      {"hardest puzzle first", [](PuzzleSet& s) { std::swap(s.puzzles.front(), s.puzzles.back()); },
       ProblemKind::OutOfOrder},
  };
  for (const BreakCase& c : cases) {
    // Each case starts from a new copy, so the damage does not add up from case to case.
    PuzzleSet set = *easy_;
    c.breakSet(set);
    // HasProblem asks only whether the expected kind is among the results, so a change that upsets
    // further rules as well still passes.
    EXPECT_TRUE(Check(set).HasProblem(c.expected)) << c.name;
  }
}

TEST_F(VerifierTest, GuidsAndPositionsMustBeUniqueAcrossSets) {
  PuzzleSet renamed = *easy_;
  // Guids built from the index are distinct from each other, so the second set repeats positions
  // but no names.
  for (std::size_t i = 0; i < renamed.puzzles.size(); ++i) renamed.puzzles[i].guid = GuidText(9, i);

  Verifier samePositions;
  samePositions.Check(*easy_, Difficulty::Easy);
  samePositions.Check(renamed, Difficulty::Easy);
  EXPECT_TRUE(samePositions.HasProblem(ProblemKind::DuplicatePosition));
  EXPECT_FALSE(samePositions.HasProblem(ProblemKind::DuplicateGuid));

  PuzzleSet other = *easy_;
  other.puzzles = {OneSolutionPuzzle()};
  // The reverse of the first half: one borrowed guid on a position that the easy set must not
  // contain, or the last expectation would fail.
  other.puzzles[0].guid = easy_->puzzles[7].guid;
  Verifier sameGuid;
  sameGuid.Check(*easy_, Difficulty::Easy);
  sameGuid.Check(other, Difficulty::Easy);
  EXPECT_TRUE(sameGuid.HasProblem(ProblemKind::DuplicateGuid));
  EXPECT_FALSE(sameGuid.HasProblem(ProblemKind::DuplicatePosition));
}

TEST(VerifyFolderTest, MissingFilesAreProblems) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "puzzlegen_empty_folder";
  std::filesystem::create_directories(folder);
  const Verifier verifier = VerifyFolder(folder);
  // One problem for each difficulty means that a missing file is reported once, without follow-up
  // problems such as a wrong puzzle count.
  EXPECT_EQ(verifier.Problems().size(), kDifficulties.size());
  EXPECT_TRUE(verifier.HasProblem(ProblemKind::Unreadable));
  std::filesystem::remove_all(folder);
}

TEST(VerifyFolderTest, ASetInTheWrongFileIsAProblem) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "puzzlegen_swapped_folder";
  std::filesystem::create_directories(folder);
  // The file name asks for the easy set while the content says Expert. The set is empty and the
  // other files are absent, so the test looks for this one kind and not for a total.
  WritePuzzleSet(folder / "easy.json", PuzzleSet{Difficulty::Expert, {}});
  EXPECT_TRUE(VerifyFolder(folder).HasProblem(ProblemKind::WrongDifficulty));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace puzzlegen
