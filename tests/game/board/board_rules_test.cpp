/*
 * Pins down the movement rules of the 4 by 4 board, from cell arithmetic up to whole pieces.
 * PossibleMoves(false) marks the occupied cells a piece can capture, while PossibleMoves(true)
 * marks its pattern whatever stands there. Captures read the board's grid, so those tests need a
 * started board and a rebuild after pieces change; patterns need only the piece's own start.
 * Marked lists cells column by column, so expected lists must be sorted by x, then y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "board/board_cell.h"
#include "board/chess_pieces.h"
#include "board_fixture.h"

namespace lastpiece {
namespace {

using Cells = std::vector<std::pair<int, int>>;
using Type = ChessPieceType;

TEST(BoardCell, PositionToCellRoundsHalvesToEven) {
  struct Case {
    float x, y, tile;
    float cellX, cellY;
  };
  // Rounding halves away from zero, as std::round does, would turn 2.5 into 3 and -0.5 into -1;
  // these rows expect 2 and 0.
  const Case cases[] = {
      {0, 0, 1, 0, 0},
      {1.5f, 0, 1, 2, 0},        // halfway: the even neighbour
      {2.5f, 0, 1, 2, 0},        // halfway: also 2
      {-0.5f, 0, 1, 0, 0},       // halfway below zero goes to zero
      {0.49f, -0.51f, 1, 0, 1},  // nearest
      {0, -3.5f, 1, 0, 4},       // off the board below; the caller decides
      {0, 1.5f, 1, 0, -2},       // rows grow downward
      {3.75f, -3.75f, 1.25f, 3, 3},
      {1.875f, -3.125f, 1.25f, 2, 2},  // 1.5 and 2.5 tiles
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " tile " << c.tile);
    const engine::Vec2 cell = CellOfPosition({c.x, c.y}, c.tile);
    // A result of -0.0 also passes, since it compares equal to 0.
    EXPECT_EQ(cell.x, c.cellX);
    EXPECT_EQ(cell.y, c.cellY);
  }
}

TEST(BoardCell, CellIndexTruncatesAndKeepsNonFiniteOffTheBoard) {
  EXPECT_EQ(CellIndex(2.0f), 2);
  EXPECT_EQ(CellIndex(-0.0f), 0);
  EXPECT_EQ(CellIndex(-1.0f), -1);
  // Converting NaN, infinity or a value beyond int's range, such as 3e9, to int is undefined in
  // C++, so these must be caught before the cast. The answer -1 then fails any bounds check.
  EXPECT_EQ(CellIndex(std::numeric_limits<float>::quiet_NaN()), -1);
  EXPECT_EQ(CellIndex(std::numeric_limits<float>::infinity()), -1);
  EXPECT_EQ(CellIndex(3e9f), -1);
}

TEST(BoardCell, CentreOfCell) {
  EXPECT_EQ(CellCentre(0, 0, 2), engine::Vec3(0, 0, 0));
  EXPECT_EQ(CellCentre(3, 1, 2), engine::Vec3(6, -2, 0));
}

using BoardRules = BoardFixture;

TEST_F(BoardRules, RookStopsAtTheFirstPieceOnEachLine) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  Place(Type::Pawn, 2, 0);
  Place(Type::Pawn, 3, 0);
  Place(Type::Pawn, 0, 1);
  StartAll();
  EXPECT_EQ(Marked(rook->PossibleMoves(false)), (Cells{{0, 1}, {2, 0}}));
  // The pattern runs through other pieces to the edge: (3, 0) is included although (2, 0) is
  // occupied, and the rook's own cell is not.
  EXPECT_EQ(Marked(rook->PossibleMoves(true)),
            (Cells{{0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}, {3, 0}}));
}

TEST_F(BoardRules, SlidersNeverMarkEmptyCellsOrPiecesBehindTheFirst) {
  ChessPiece* queen = Place(Type::Queen, 1, 1);
  Place(Type::Knight, 3, 3);  // behind the bishop on the diagonal
  Place(Type::Bishop, 2, 2);
  Place(Type::King, 1, 3);  // two cells down, nothing between
  Place(Type::Rook, 3, 1);
  StartAll();
  // The empty cells (1, 2) and (2, 1) are crossed on the way to the king and the rook but stay
  // unmarked.
  EXPECT_EQ(Marked(queen->PossibleMoves(false)), (Cells{{1, 3}, {2, 2}, {3, 1}}));
}

TEST_F(BoardRules, QueenAloneHasNoTargetsAndElevenPatternCells) {
  ChessPiece* queen = Place(Type::Queen, 1, 1);
  Place(Type::Pawn, 3, 2);  // off every line of the queen
  StartAll();
  EXPECT_TRUE(Marked(queen->PossibleMoves(false)).empty());
  const Cells pattern = Marked(queen->PossibleMoves(true));
  // Three cells along the row, three along the column and five on the diagonals.
  EXPECT_EQ(pattern.size(), 11u);
  EXPECT_EQ(
      pattern,
      (Cells{
          {0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {3, 1}, {3, 3}}));
}

TEST_F(BoardRules, PatternsOfEveryClass) {
  struct Case {
    Type type;
    int x, y;
    Cells pattern;
  };
  // Pawns capture towards row 0, so one on row 0 has no cells and one in a corner column has a
  // single cell.
  const Case cases[] = {
      {Type::Knight, 0, 0, {{1, 2}, {2, 1}}},
      {Type::Knight, 1, 1, {{0, 3}, {2, 3}, {3, 0}, {3, 2}}},
      {Type::King, 0, 0, {{0, 1}, {1, 0}, {1, 1}}},
      {Type::King, 3, 3, {{2, 2}, {2, 3}, {3, 2}}},
      {Type::King, 1, 1, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
      {Type::Pawn, 1, 0, {}},
      {Type::Pawn, 0, 3, {{1, 2}}},
      {Type::Pawn, 2, 2, {{1, 1}, {3, 1}}},
      {Type::Bishop, 0, 3, {{1, 2}, {2, 1}, {3, 0}}},
      {Type::Rook, 2, 1, {{0, 1}, {1, 1}, {2, 0}, {2, 2}, {2, 3}, {3, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " on " << c.x << "," << c.y);
    ChessPiece* piece = Place(c.type, c.x, c.y);
    // The board is never activated here; the frame runs the piece's start, which sets its current
    // cell.
    runtime.Frame();
    EXPECT_EQ(Marked(piece->PossibleMoves(true)), c.pattern);
    engine::DestroyImmediate(piece->gameObject());
  }
}

TEST_F(BoardRules, SteppersCaptureOnlyOccupiedCellsOfTheirPattern) {
  struct Case {
    const char* label;
    Type type;
    std::pair<int, int> at;
    Cells others;
    Cells targets;
  };
  // The other pieces include decoys outside the pattern. For the pawn on (1, 2), the piece
  // straight ahead on (1, 1) and those behind on (0, 3) and (2, 3) are not targets, only (2, 1)
  // is.
  const Case cases[] = {
      {"knight in a corner",
       Type::Knight,
       {0, 0},
       {{1, 2}, {2, 1}, {1, 1}, {0, 2}},
       {{1, 2}, {2, 1}}},
      {"king in a corner",
       Type::King,
       {0, 0},
       {{0, 1}, {1, 0}, {1, 1}, {2, 2}},
       {{0, 1}, {1, 0}, {1, 1}}},
      {"pawn on the top row", Type::Pawn, {1, 0}, {{0, 1}, {2, 1}, {1, 1}, {0, 0}}, {}},
      {"pawn on the bottom row", Type::Pawn, {0, 3}, {{1, 2}, {0, 2}, {1, 3}}, {{1, 2}}},
      {"pawn only diagonally upward",
       Type::Pawn,
       {1, 2},
       {{0, 3}, {2, 3}, {1, 1}, {2, 1}},
       {{2, 1}}},
  };
  StartAll();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<ChessPiece*> placed{Place(c.type, c.at.first, c.at.second)};
    for (auto [x, y] : c.others) placed.push_back(Place(Type::Rook, x, y));
    runtime.Frame();
    // The board started before these pieces existed, so its grid lacks them until this rebuild.
    // The frame comes first so that the pieces know their own cells.
    board->UpdateBoardStatus();
    EXPECT_EQ(Marked(placed.front()->PossibleMoves(false)), c.targets);
    // Clears the registry for the next case, whose rebuild would otherwise pick up these pieces
    // too.
    for (ChessPiece* p : placed) engine::DestroyImmediate(p->gameObject());
  }
}

TEST_F(BoardRules, PawnOnTheBottomRowWithNothingToTakeHasNoTarget) {
  ChessPiece* pawn = Place(Type::Pawn, 0, 3);
  Place(Type::Rook, 3, 0);
  StartAll();
  EXPECT_TRUE(Marked(pawn->PossibleMoves(false)).empty());
}

TEST_F(BoardRules, MarkingStepsRefuseCellsOffTheBoard) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  Place(Type::Rook, 1, 0);
  StartAll();
  BoolGrid r{};
  // One cell just past each edge. Both steps must refuse before indexing the grid, which has no
  // such element.
  for (auto [x, y] : Cells{{-1, 0}, {0, -1}, {4, 0}, {0, 4}}) {
    EXPECT_FALSE(rook->Move(x, y, r));
    EXPECT_FALSE(rook->AllMoves(x, y, r));
  }
  EXPECT_TRUE(Marked(r).empty());
  EXPECT_FALSE(rook->Move(2, 0, r));  // empty cell
  EXPECT_TRUE(rook->AllMoves(2, 0, r));
  EXPECT_TRUE(rook->Move(1, 0, r));
  // Both marks share one grid: (2, 0) came from AllMoves, which accepts an empty cell, and (1, 0)
  // from Move, which needs a piece there.
  EXPECT_EQ(Marked(r), (Cells{{1, 0}, {2, 0}}));
}

TEST_F(BoardRules, WithoutABoardNothingIsATarget) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  Place(Type::Rook, 1, 0);
  StartAll();
  board->gameObject()->SetActive(false);  // leaves the board set
  EXPECT_EQ(boards.Count(), 0);
  // A piece finds the grid through the board set, so with the set empty there is nothing to
  // capture, while the pattern still has its three cells along the row and three along the column.
  EXPECT_TRUE(Marked(rook->PossibleMoves(false)).empty());
  EXPECT_EQ(Marked(rook->PossibleMoves(true)).size(), 6u);
}

TEST_F(BoardRules, CurrentCellIsTakenAtStartFromTheRestPosition) {
  // 2.4 tiles right and 1.6 down round to column 2 and row 2.
  ChessPiece* piece = PlaceAt(Type::King, {2.4f * kTile, -1.6f * kTile, 0});
  runtime.Frame();
  EXPECT_EQ(piece->currentX, 2);
  EXPECT_EQ(piece->currentY, 2);
  EXPECT_EQ(piece->GetCurrentBoardPosition(), engine::Vec2(2, 2));
  EXPECT_EQ(piece->GetBoardPosition({3 * kTile, 0}), engine::Vec2(3, 0));
}

TEST_F(BoardRules, FactoryGivesEachTypeItsClassAndRegistration) {
  struct Case {
    Type type;
    bool (*isClass)(ChessPiece*);
  };
  const Case cases[] = {
      {Type::Pawn, [](ChessPiece* p) { return dynamic_cast<Pawn*>(p) != nullptr; }},
      {Type::Knight, [](ChessPiece* p) { return dynamic_cast<Knight*>(p) != nullptr; }},
      {Type::Bishop, [](ChessPiece* p) { return dynamic_cast<Bishop*>(p) != nullptr; }},
      {Type::Rook, [](ChessPiece* p) { return dynamic_cast<Rook*>(p) != nullptr; }},
      {Type::Queen, [](ChessPiece* p) { return dynamic_cast<Queen*>(p) != nullptr; }},
      {Type::King, [](ChessPiece* p) { return dynamic_cast<King*>(p) != nullptr; }},
  };
  for (const Case& c : cases) {
    ChessPiece* piece = Place(c.type, 1, 1);
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(c.isClass(piece));
    EXPECT_EQ(piece->_type, c.type);
    EXPECT_EQ(piece->_tileSize, &tileSize);
    EXPECT_EQ(piece->_boardRuntimeSet, &boards);
    EXPECT_NE(piece->GetComponent<AddChessPieceToRuntimeSet>(), nullptr);
    // Place activates the piece before returning, and that registers it at the end of the set
    // without waiting for a frame.
    EXPECT_EQ(pieces.GetItemIndex(pieces.Count() - 1), piece);
  }
  EXPECT_EQ(AddChessPieceComponent(nullptr, Type::Rook, Links()), nullptr);
  engine::GameObject* odd = engine::GameObject::Create("odd");
  EXPECT_EQ(AddChessPieceComponent(odd, static_cast<Type>(9), Links()), nullptr);
  // An unknown type must not leave a registration component behind on an object that has no piece.
  EXPECT_EQ(odd->GetComponent<AddChessPieceToRuntimeSet>(), nullptr);
}

}  // namespace
}  // namespace lastpiece
