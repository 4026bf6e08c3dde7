#include "solver.h"

#include <gtest/gtest.h>

#include <set>

namespace puzzlegen {
namespace {

// Rook a (0,0), rook b (0,3), bishop c (3,0). Openings a×c (then stuck), a×b, b×a, c×b
// (each then forced to a finish): three solutions, one opening of four fails.
const std::vector<Piece> kThreeSolutions = {
    {PieceType::Rook, {0, 0}}, {PieceType::Rook, {0, 3}}, {PieceType::Bishop, {3, 0}}};

// Bishop a (1,0), bishop b (2,0), rook c (1,1). b×c leaves two bishops apart; c×a lets the
// rook take b next: exactly one solution, with c left.
const std::vector<Piece> kOneSolution = {
    {PieceType::Bishop, {1, 0}}, {PieceType::Bishop, {2, 0}}, {PieceType::Rook, {1, 1}}};

struct CountCase {
  const char* name;
  std::vector<Piece> pieces;
  std::uint64_t solutions;
  double failProbability;
  std::uint32_t survivors;
};

TEST(SolverTest, CountsSolutionsAndMeasuresDifficulty) {
  const std::vector<CountCase> cases = {
      {"a lone piece is already solved", {{PieceType::Knight, {2, 2}}}, 1, 0.0, 0b1},
      {"two rooks facing each other",
       {{PieceType::Rook, {0, 0}}, {PieceType::Rook, {3, 0}}},
       2,
       0.0,
       0b11},
      {"only the rook can take",
       {{PieceType::Rook, {0, 0}}, {PieceType::Bishop, {3, 0}}},
       1,
       0.0,
       0b01},
      {"two knights out of reach",
       {{PieceType::Knight, {0, 0}}, {PieceType::Knight, {3, 3}}},
       0,
       1.0,
       0},
      {"the only capture leads nowhere",
       {{PieceType::Rook, {0, 0}}, {PieceType::Pawn, {1, 1}}, {PieceType::Pawn, {3, 3}}},
       0,
       1.0,
       0},
      {"three solutions, one losing opening", kThreeSolutions, 3, 0.25, 0b111},
      {"one solution, one losing opening", kOneSolution, 1, 0.5, 0b100},
  };
  for (const CountCase& c : cases) {
    Solver solver{Board(c.pieces)};
    const Outcome outcome = solver.StartOutcome();
    EXPECT_EQ(outcome.solutions, c.solutions) << c.name;
    EXPECT_DOUBLE_EQ(outcome.failProbability, c.failProbability) << c.name;
    EXPECT_EQ(outcome.survivors, c.survivors) << c.name;
  }
}

TEST(SolverTest, ListsEveryDistinctSolutionInCaptureOrder) {
  Solver solver{Board(kThreeSolutions)};
  const auto solutions = solver.Solutions(10);
  ASSERT_EQ(solutions.size(), 3u);
  std::set<std::vector<std::pair<int, int>>> distinct;
  for (const Line& line : solutions) {
    ASSERT_EQ(line.size(), 2u);
    std::vector<std::pair<int, int>> moves;
    for (const Capture& capture : line) moves.emplace_back(capture.attacker, capture.target);
    distinct.insert(moves);
  }
  EXPECT_EQ(distinct.size(), 3u);
  EXPECT_EQ(solver.Solutions(2).size(), 2u);
  EXPECT_EQ(solver.FirstSolution(), solutions.front());
}

TEST(SolverTest, FirstSolutionIsEmptyWithoutSolution) {
  Solver solver{Board({{PieceType::Knight, {0, 0}}, {PieceType::Knight, {3, 3}}})};
  EXPECT_TRUE(solver.FirstSolution().empty());
}

TEST(SolverTest, RecognisesOpeningsAndSurvivorsOfOneSolution) {
  Solver solver{Board(kOneSolution)};
  EXPECT_TRUE(solver.SolutionOpensWith(2, 0, 2));
  EXPECT_FALSE(solver.SolutionOpensWith(2, 0, 1)) << "b is taken in that solution";
  EXPECT_FALSE(solver.SolutionOpensWith(1, 2, 1)) << "b×c is a legal but losing opening";
  EXPECT_FALSE(solver.SolutionOpensWith(0, 1, 0)) << "a cannot take b";
  EXPECT_FALSE(solver.SolutionOpensWith(2, 0, 7)) << "no such piece";

  // a×b then c×a leaves c, b×a then b×c leaves b: both openings are real but their
  // survivors differ.
  Solver three{Board(kThreeSolutions)};
  EXPECT_TRUE(three.SolutionOpensWith(0, 1, 2));
  EXPECT_FALSE(three.SolutionOpensWith(0, 1, 0));
  EXPECT_FALSE(three.SolutionOpensWith(0, 2, 0)) << "a×c gets stuck";
}

TEST(SolverTest, BoundedOutcomeGivesUpAboveTheLimit) {
  const Board board(kThreeSolutions);
  EXPECT_FALSE(Solver::OutcomeWithin(board, 2));
  const auto within = Solver::OutcomeWithin(board, 3);
  ASSERT_TRUE(within);
  EXPECT_EQ(within->solutions, 3u);
  EXPECT_DOUBLE_EQ(within->failProbability, 0.25);
}

}  // namespace
}  // namespace puzzlegen
