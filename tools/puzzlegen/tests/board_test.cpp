/*
 * Pins down the geometry and the keys of the board. A table of layouts covers the capture pattern
 * of each piece type, and further tests cover the effect of one capture, rejected layouts,
 * position keys and type names. In the table tests, TargetsOf builds a board with the piece under
 * test in front and collects the cells it can take, and SameCells compares them with the expected
 * ones regardless of order.
 */
#include "board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace puzzlegen {
namespace {

struct TargetCase {
  const char* name;
  Piece attacker;
  std::vector<Cell> others;
  std::vector<Cell> expected;
};

// Every other piece is a pawn: colour and kind of the victim play no part.
std::vector<Cell> TargetsOf(const TargetCase& c) {
  // Ids follow the order of this list, so the piece under test must come first to get id 0.
  std::vector<Piece> pieces = {c.attacker};
  for (const Cell cell : c.others) pieces.push_back({PieceType::Pawn, cell});
  const Board board(pieces);
  std::vector<Cell> targets;
  for (const Capture& capture : board.Captures()) {
    // The pawns may have captures of their own, which are left out here.
    if (capture.attacker == 0) targets.push_back(capture.to);
  }
  return targets;
}

// Takes copies so that it can sort them. A cell listed twice on one side only still makes the
// comparison fail.
bool SameCells(std::vector<Cell> a, std::vector<Cell> b) {
  auto byIndex = [](Cell l, Cell r) { return CellIndex(l) < CellIndex(r); };
  std::sort(a.begin(), a.end(), byIndex);
  std::sort(b.begin(), b.end(), byIndex);
  return a == b;
}

// At most 15 pieces fit a board key, so a crowded board leaves two cells free.
std::vector<Cell> AllCellsBut(std::vector<Cell> excluded) {
  std::vector<Cell> cells;
  for (int i = 0; i < kCellCount; ++i) {
    if (std::find(excluded.begin(), excluded.end(), CellAt(i)) == excluded.end()) {
      cells.push_back(CellAt(i));
    }
  }
  return cells;
}

TEST(BoardTest, CaptureTargetsFollowEachPiecesPattern) {
  // Cells are {column, row}, with row 0 at the top. A sliding piece reaches only the nearest piece
  // on each line: the queen on (1,1) has nine others around her but eight targets, because (2,2)
  // hides (3,3). The knight cases surround it with pieces to show that nothing blocks a jump, and
  // the pawn cases put pieces straight ahead, beside and behind to show that those are never
  // taken.
  const std::vector<TargetCase> cases = {
      {"rook stops at the first piece on each line",
       {PieceType::Rook, {0, 0}},
       {{2, 0}, {3, 0}, {0, 1}},
       {{2, 0}, {0, 1}}},
      {"rook reaches across the empty board",
       {PieceType::Rook, {3, 3}},
       {{0, 3}, {3, 0}},
       {{0, 3}, {3, 0}}},
      {"rook ignores diagonal neighbours", {PieceType::Rook, {1, 1}}, {{0, 0}, {2, 2}}, {}},
      {"bishop stops at the first piece on a diagonal",
       {PieceType::Bishop, {0, 0}},
       {{1, 1}, {2, 2}, {1, 0}},
       {{1, 1}}},
      {"bishop runs the long diagonal", {PieceType::Bishop, {3, 3}}, {{0, 0}}, {{0, 0}}},
      {"queen alone has no target", {PieceType::Queen, {1, 1}}, {}, {}},
      {"queen takes the first piece on each of eight lines",
       {PieceType::Queen, {1, 1}},
       {{1, 0}, {1, 3}, {3, 1}, {0, 1}, {0, 0}, {2, 0}, {0, 2}, {3, 3}, {2, 2}},
       {{1, 0}, {1, 3}, {3, 1}, {0, 1}, {0, 0}, {2, 0}, {0, 2}, {2, 2}}},
      {"knight in the top-left corner on a crowded board",
       {PieceType::Knight, {0, 0}},
       AllCellsBut({{0, 0}, {3, 3}}),
       {{1, 2}, {2, 1}}},
      {"knight in the bottom-right corner jumps over its neighbours",
       {PieceType::Knight, {3, 3}},
       {{2, 3}, {3, 2}, {2, 2}, {2, 1}, {1, 2}},
       {{2, 1}, {1, 2}}},
      {"knight in the middle",
       {PieceType::Knight, {1, 1}},
       AllCellsBut({{1, 1}, {3, 3}}),
       {{0, 3}, {2, 3}, {3, 0}, {3, 2}}},
      {"pawn on the top row has no target",
       {PieceType::Pawn, {1, 0}},
       {{0, 1}, {2, 1}, {1, 1}, {0, 0}, {2, 0}},
       {}},
      {"pawn takes only toward the top row",
       {PieceType::Pawn, {1, 2}},
       {{0, 1}, {2, 1}, {1, 1}, {0, 3}, {2, 3}, {0, 2}, {2, 2}},
       {{0, 1}, {2, 1}}},
      {"pawn on the left edge has one diagonal",
       {PieceType::Pawn, {0, 3}},
       {{1, 2}, {0, 2}},
       {{1, 2}}},
      {"king in a corner has three cells",
       {PieceType::King, {0, 0}},
       AllCellsBut({{0, 0}, {3, 3}}),
       {{1, 0}, {0, 1}, {1, 1}}},
      {"king on an edge has five cells",
       {PieceType::King, {3, 1}},
       AllCellsBut({{3, 1}, {0, 3}}),
       {{3, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 2}}},
      {"king takes one step only", {PieceType::King, {1, 1}}, {{3, 3}, {1, 3}}, {}},
  };
  for (const TargetCase& c : cases) {
    EXPECT_TRUE(SameCells(TargetsOf(c), c.expected)) << c.name;
  }
}

TEST(BoardTest, ACaptureMovesTheAttackerAndRemovesTheTarget) {
  // The two stand side by side, so each can take the other and there are exactly two captures. The
  // checks below go through captures[0], so they hold whichever of the two is listed first.
  const Board board({{PieceType::Rook, {0, 0}}, {PieceType::King, {1, 0}}});
  const auto captures = board.Captures();
  ASSERT_EQ(captures.size(), 2u);
  const Board after = board.After(captures[0]);
  EXPECT_EQ(after.PieceCount(), 1);
  EXPECT_FALSE(after.PieceAt(captures[0].from));
  // The target's cell must now hold the attacker's id, since ids have to stay fixed through a
  // capture for survivors to be named by them.
  EXPECT_EQ(after.PieceAt(captures[0].to), captures[0].attacker);
  EXPECT_EQ(after.FirstPieceId(), captures[0].attacker);
}

TEST(BoardTest, RejectsLayoutsThatCannotStandOnTheBoard) {
  // One past the last column, then one before the first row: both ends of the range are tried.
  EXPECT_THROW(Board({{PieceType::Rook, {4, 0}}}), std::invalid_argument);
  EXPECT_THROW(Board({{PieceType::Rook, {0, -1}}}), std::invalid_argument);
  EXPECT_THROW(Board({{PieceType::Rook, {1, 1}}, {PieceType::King, {1, 1}}}),
               std::invalid_argument);
  // These pieces are all alike, so they share one cell, and they are also more than the 15 that
  // fit a board key.
  EXPECT_THROW(Board(std::vector<Piece>(kCellCount, Piece{})), std::invalid_argument);
}

TEST(BoardTest, PositionKeyIgnoresPieceOrderButNotKindOrPlace) {
  const std::vector<Piece> layout = {{PieceType::Rook, {0, 0}}, {PieceType::Pawn, {2, 1}}};
  const std::vector<Piece> reordered = {layout[1], layout[0]};
  // Each variant changes one property of the rook and nothing else, so a differing key can only
  // come from that property.
  const std::vector<Piece> otherKind = {{PieceType::Bishop, {0, 0}}, layout[1]};
  const std::vector<Piece> otherCell = {{PieceType::Rook, {0, 1}}, layout[1]};
  // The verifier relies on this to spot the same position when its pieces are listed in another
  // order.
  EXPECT_EQ(PositionKey(layout), PositionKey(reordered));
  EXPECT_NE(PositionKey(layout), PositionKey(otherKind));
  EXPECT_NE(PositionKey(layout), PositionKey(otherCell));
}

TEST(BoardTest, MirroredKeyReversesTheColumns) {
  const std::vector<Piece> layout = {{PieceType::Rook, {0, 0}}, {PieceType::Pawn, {2, 1}}};
  // Column x becomes 3 - x while the row stays: the rook goes from 0 to 3 and the pawn from 2 to
  // 1.
  const std::vector<Piece> mirror = {{PieceType::Rook, {3, 0}}, {PieceType::Pawn, {1, 1}}};
  EXPECT_EQ(MirroredPositionKey(layout), PositionKey(mirror));
  EXPECT_EQ(MirroredPositionKey(mirror), PositionKey(layout));
}

TEST(BoardTest, PieceTypeNamesRoundTrip) {
  // Walks the enum by number, which needs its values to run from 0 without gaps.
  for (int i = 0; i < kPieceTypeCount; ++i) {
    const auto type = static_cast<PieceType>(i);
    EXPECT_EQ(PieceTypeFromName(PieceTypeName(type)), type);
  }
  // Names are matched exactly, so a lower-case spelling gives no type at all.
  EXPECT_FALSE(PieceTypeFromName("pawn"));
  EXPECT_FALSE(PieceTypeFromName(""));
}

}  // namespace
}  // namespace puzzlegen
