/*
 * Exercises the board's grid, a snapshot built from the registry of pieces at start, on
 * UpdateBoardStatus, on the board-changed event and after a removal. Tests place their pieces,
 * call StartAll to activate the board and run one frame, then alter the pieces and compare grid,
 * registry and completion count. Between rebuilds the grid may lag behind the pieces, and several
 * tests depend on that lag. A rebuild that finds one registered piece reports the solve; none or
 * several do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/render2d/sprite.h"
#include "engine/render2d/sprite_renderer.h"
#include "puzzle/chess_board_theme_so.h"

namespace lastpiece {
namespace {

using Type = ChessPieceType;
using BoardStatus = BoardFixture;

TEST_F(BoardStatus, StartBuildsTheGridFromTheRegistry) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  ChessPiece* king = Place(Type::King, 3, 2);
  StartAll();
  EXPECT_EQ(At(0, 0), rook);
  EXPECT_EQ(At(3, 2), king);
  int occupied = 0;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) occupied += At(x, y) != nullptr;
  }
  EXPECT_EQ(occupied, 2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(boards.GetItemIndex(0), board);
}

TEST_F(BoardStatus, LaterRegisteredPieceWinsASharedCell) {
  Place(Type::Rook, 1, 1, "first");
  // The position is 1.2 tiles right and 0.9 down, which rounds to (1, 1), the cell "first" already
  // rests on.
  ChessPiece* second = PlaceAt(Type::Knight, {1.2f * kTile, -0.9f * kTile, 0}, "second");
  Place(Type::King, 3, 3);
  StartAll();
  EXPECT_EQ(At(1, 1), second);
}

TEST_F(BoardStatus, OnePieceLeftReportsTheSolveAndKeepsTheGrid) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  ChessPiece* king = Place(Type::King, 2, 2);
  StartAll();
  king->gameObject()->SetActive(false);  // off the registry, grid untouched
  board->UpdateBoardStatus();
  EXPECT_EQ(completions, 1);
  // The solve leaves the previous grid as it was, so even the inactive king can still be read from
  // its cell.
  EXPECT_EQ(At(0, 0), rook);
  EXPECT_EQ(At(2, 2), king);
}

TEST_F(BoardStatus, NoPiecesGiveAnEmptyGridAndNoSolve) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  ChessPiece* king = Place(Type::King, 2, 2);
  StartAll();
  // Deactivating a piece does not rebuild by itself. A rebuild between these two lines would find
  // one piece and report a solve, and completions would not stay 0.
  rook->gameObject()->SetActive(false);
  king->gameObject()->SetActive(false);
  board->UpdateBoardStatus();
  EXPECT_EQ(completions, 0);
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) EXPECT_EQ(At(x, y), nullptr);
  }
}

TEST_F(BoardStatus, RebuildsOnTheBoardChangedChannel) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  Place(Type::King, 2, 2);
  StartAll();
  // Only the rest position changes here; the rebuild takes the cell from it.
  rook->SetResetPosition(Centre(1, 3));
  EXPECT_EQ(At(0, 0), rook);  // not kept in step between rebuilds
  boardHasChanged.Raise();
  EXPECT_EQ(At(0, 0), nullptr);
  EXPECT_EQ(At(1, 3), rook);
}

TEST_F(BoardStatus, RemovingTheSecondToLastPieceReportsTheSolveBeforeReturning) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  ChessPiece* king = Place(Type::King, 0, 2);
  StartAll();
  bool returned = false;
  bool kingInactiveAtSolve = false;
  // Starts at -1 so that a listener that never ran, or ran after the return, cannot be mistaken
  // for a count of 0.
  int solvesBeforeReturn = -1;
  // The fixture's counting listener was added earlier, in SetUp, yet is expected to run after this
  // one: the event calls the newest listener first.
  levelCompleted.AddListener([&] {
    solvesBeforeReturn = returned ? -1 : completions;
    kingInactiveAtSolve = !king->gameObject()->activeSelf();
  });
  ChessPiece* removed = board->RemoveBoardPiece(0, 2);
  returned = true;
  EXPECT_EQ(removed, king);
  EXPECT_EQ(solvesBeforeReturn, 0);  // raised inside the call (counted after this listener)
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(kingInactiveAtSolve);
  EXPECT_EQ(pieces.Count(), 1);
  EXPECT_EQ(pieces.GetItemIndex(0), rook);
}

TEST_F(BoardStatus, RemovingAPieceDeactivatesItAndRebuilds) {
  Place(Type::Rook, 0, 0);
  ChessPiece* king = Place(Type::King, 0, 2);
  // A third piece, so that two remain after the removal and no solve is reported.
  Place(Type::Queen, 3, 3);
  StartAll();
  EXPECT_EQ(board->RemoveBoardPiece(0, 2), king);
  EXPECT_FALSE(king->gameObject()->activeSelf());
  EXPECT_EQ(At(0, 2), nullptr);
  EXPECT_EQ(pieces.Count(), 2);
  EXPECT_EQ(completions, 0);
}

TEST_F(BoardStatus, RemovingFromAnEmptyOrOffBoardCellChangesNothing) {
  Place(Type::Rook, 0, 0);
  Place(Type::King, 0, 2);
  StartAll();
  // The first cell is on the board but empty; the others lie past the left edge, the bottom edge
  // and the corner.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {-1, 0}, {0, 4}, {4, 4}}) {
    SCOPED_TRACE(::testing::Message() << x << "," << y);
    // A new collector for each cell, so a line logged for an earlier one cannot satisfy the check.
    LogLines log;
    EXPECT_EQ(board->RemoveBoardPiece(x, y), nullptr);
    EXPECT_TRUE(log.Contains("ChessPieces[x, y] == null"));
  }
  EXPECT_EQ(pieces.Count(), 2);
  EXPECT_EQ(completions, 0);
}

TEST_F(BoardStatus, DestroyedPieceReadsAsEmpty) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  ChessPiece* king = Place(Type::King, 0, 2);
  Place(Type::Queen, 3, 3);
  StartAll();
  // No rebuild is requested after this, so the stale grid entry itself has to read as null, both
  // for a capture and for a removal.
  engine::DestroyImmediate(king->gameObject());
  EXPECT_EQ(At(0, 2), nullptr);
  BoolGrid r{};
  EXPECT_FALSE(rook->Move(0, 2, r));
  EXPECT_EQ(board->RemoveBoardPiece(0, 2), nullptr);
}

// A piece whose rest position lies off the board has no cell: it must never be written outside
// the grid. It is left out and logged; the others are placed as usual.
TEST_F(BoardStatus, PieceRestingOffTheBoardIsLeftOutAndLogged) {
  const engine::Vec3 offBoard[] = {
      Centre(4, 0), Centre(-1, 2), Centre(2, 4), Centre(0, -1), Centre(100, -100), Centre(7, 7),
  };
  for (const engine::Vec3& position : offBoard) {
    PlaceAt(Type::Knight, position, "Stray");
  }
  ChessPiece* rook = Place(Type::Rook, 3, 3);
  ChessPiece* king = Place(Type::King, 0, 0);
  LogLines log;
  StartAll();
  EXPECT_EQ(At(3, 3), rook);
  EXPECT_EQ(At(0, 0), king);
  int occupied = 0;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) occupied += At(x, y) != nullptr;
  }
  EXPECT_EQ(occupied, 2);
  int strayLines = 0;
  // Six strays and exactly six lines: each is reported once over the whole start.
  for (const auto& line : log.lines) strayLines += line.find("'Stray'") != std::string::npos;
  EXPECT_EQ(strayLines, 6);
}

TEST_F(BoardStatus, ZeroTileSizeLeavesPiecesOutInsteadOfGuessingACell) {
  // Dividing by this gives NaN for a piece at the origin. NaN compares false with every bound, so
  // a check such as x < 0 || x >= kBoardSize would not catch it.
  tileSize.SetValue(0);
  Place(Type::Rook, 0, 0);  // 0 / 0: no number at all
  Place(Type::King, 0, 0);
  LogLines log;
  StartAll();
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) EXPECT_EQ(At(x, y), nullptr);
  }
  EXPECT_TRUE(log.Contains("off the board"));
}

TEST_F(BoardStatus, EndGameHidesTheBoardAndTakesItOutOfTheSet) {
  Place(Type::Rook, 0, 0);
  Place(Type::King, 0, 2);
  StartAll();
  // Hiding the object is also what unregisters the board, through the AddBoardToRuntimeSet
  // component the fixture attached.
  endGame.Raise();
  EXPECT_FALSE(board->gameObject()->activeSelf());
  EXPECT_EQ(boards.Count(), 0);
}

TEST_F(BoardStatus, DisabledBoardNoLongerHearsItsChannels) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  Place(Type::King, 0, 2);
  StartAll();
  board->gameObject()->SetActive(false);
  rook->SetResetPosition(Centre(2, 2));
  boardHasChanged.Raise();
  EXPECT_EQ(At(0, 0), rook);
  board->gameObject()->SetActive(true);
  // Raised again because the event missed while disabled is not relied on; the test leaves open
  // whether enabling alone rebuilds.
  boardHasChanged.Raise();
  EXPECT_EQ(At(2, 2), rook);
}

TEST_F(BoardStatus, ReEnabledPieceGoesToTheEndOfTheRegistry) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  ChessPiece* king = Place(Type::King, 0, 2);
  StartAll();
  rook->gameObject()->SetActive(false);
  rook->gameObject()->SetActive(true);
  // The order matters beyond this test: the later registered piece wins a shared cell, so toggling
  // a piece can change which one the grid holds.
  EXPECT_EQ(pieces.GetItemIndex(0), king);
  EXPECT_EQ(pieces.GetItemIndex(1), rook);
}

TEST_F(BoardStatus, ShowsTheThemeBoardPictureWhenEnabledAndOnRedraw) {
  ChessBoardThemeSO theme("CurrentTheme");
  theme.boardImage = std::make_shared<engine::Sprite>();
  auto* renderer = board->gameObject()->AddComponent<engine::SpriteRenderer>();
  board->_currentChessBoardTheme = &theme;
  StartAll();
  EXPECT_EQ(renderer->sprite, theme.boardImage);

  theme.boardImage = std::make_shared<engine::Sprite>();
  // Changing the theme does not reach the renderer until the redraw event is raised.
  EXPECT_NE(renderer->sprite, theme.boardImage);
  updateUI.Raise();
  EXPECT_EQ(renderer->sprite, theme.boardImage);
  // The theme is a local and dies before the fixture's board, so the board is switched off while
  // its theme pointer is still valid.
  board->gameObject()->SetActive(false);
}

}  // namespace
}  // namespace lastpiece
