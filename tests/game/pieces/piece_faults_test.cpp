#include "board/movement_history_controller.h"
#include "piece_fixture.h"

namespace lastpiece {
namespace {

class PieceFaultsTest : public PieceFixture {};

// After the solve the board keeps its grid and the clock runs on until the completed screen
// opens; the last piece must stay put and above all must not capture itself off the board.
TEST_F(PieceFaultsTest, TheLastPieceCannotBePickedUpAfterTheSolve) {
  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0);
  Place(ChessPieceType::Pawn, 2, 0);
  StartAll();
  Drag(rook, Centre(2, 0));
  runtime.Seconds(0.5f);
  ASSERT_EQ(completions, 1);
  ASSERT_TRUE(IsTimerRunning().Value());
  const std::size_t selects = Plays("select");

  Drag(rook, Centre(0, 0));
  EXPECT_FALSE(rook->isMoving());
  EXPECT_TRUE(rook->gameObject()->activeSelf());
  EXPECT_EQ(records.size(), 1u);
  EXPECT_EQ(Plays("select"), selects);
  EXPECT_TRUE(CaptureLayer().empty());
  EXPECT_TRUE(Near(rook->transform().position(), Centre(2, 0)));
}

TEST_F(PieceFaultsTest, APieceNeverTargetsItselfOnAKeptGrid) {
  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0);
  Place(ChessPieceType::Pawn, 2, 0);
  StartAll();
  Drag(rook, Centre(2, 0));
  runtime.Seconds(0.5f);
  ASSERT_EQ(board->ChessPieces[0][0].get(), rook);  // the grid of the solve is kept

  rook->currentX = 2;
  rook->currentY = 0;
  EXPECT_FALSE(rook->PossibleMoves(false)[0][0]);
  EXPECT_TRUE(rook->GetPossibleCellsToMove().empty());
}

// Undo puts the captured piece back at once but rebuilds the grid only when the capturing
// piece's 0.2 s return ends; until then no piece may be picked up.
TEST_F(PieceFaultsTest, NoPickUpWhileAnUndoneCaptureSlidesBack) {
  engine::GameObject* historyObject = engine::GameObject::Create("History", nullptr, false);
  auto* history = historyObject->AddComponent<MovementHistoryController>();
  history->_movementRecordGameEvent = &Shared(keys::movementRecordGameEvent);
  auto& undo = Shared(keys::undoMovementEvent);
  history->_undoMovementEvent = &undo;
  history->_boardHasChangedEvenet = &Shared(keys::boardHasChangedEvent);
  history->_hasMovementInHistory = &Shared(keys::hasMovementInHistory);
  history->_levelCompleted = &Shared(keys::levelCompleted);
  historyObject->SetActive(true);

  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0);
  ChessPiece* pawn = Place(ChessPieceType::Pawn, 2, 0);
  ChessPiece* bishop = Place(ChessPieceType::Bishop, 1, 1);
  StartAll();
  Drag(rook, Centre(2, 0));
  runtime.Seconds(0.5f);
  ASSERT_FALSE(pawn->gameObject()->activeSelf());

  undo.Raise();
  runtime.Seconds(0.1f);
  for (ChessPiece* piece : {rook, pawn, bishop}) {
    Press(piece);
    EXPECT_FALSE(piece->isMoving()) << piece->gameObject()->name();
    ReleasePointer(piece->transform().position());
  }
  EXPECT_EQ(records.size(), 1u);
  EXPECT_TRUE(pawn->gameObject()->activeSelf());

  runtime.Seconds(0.2f);
  Press(bishop);
  EXPECT_TRUE(bishop->isMoving());
  EXPECT_EQ(CaptureLayer(), (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}}));
}

}  // namespace
}  // namespace lastpiece
