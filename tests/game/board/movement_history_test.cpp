/*
 * Plays captures and undos on a small board and checks what comes back, and when. The usual order
 * is to place pieces, call StartAll, make captures through Capture, which raises the record, then
 * raise `undo` and step frames. Inside the raise a record leaves the stack, its captured piece
 * reappears and the flag is brought up to date. The moving piece's rest position and the grid
 * follow when its slide ends, so many tests look once before stepping and once after. The later
 * tests cover the solve, a new load, and a history or piece that is disabled or destroyed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "history_fixture.h"

namespace lastpiece {
namespace {

using Type = ChessPieceType;

class MoveHistory : public HistoryFixture {
 protected:
  // A rook on a1 that can take the knight on c1, and a king far off; all started.
  ChessPiece* RookBesideAKnight() {
    ChessPiece* rook = Place(Type::Rook, 0, 0);
    Place(Type::Knight, 2, 0);
    // The king keeps the level unsolved: taking the knight leaves two pieces, and the solve comes
    // when one is left.
    Place(Type::King, 3, 3);
    StartAll();
    return rook;
  }
};

// 1/60 s frames: the 0.2 s return ends in the twelfth frame after the undo.
constexpr int kReturnFrames = 12;

TEST_F(MoveHistory, CapturesAreRecordedAndSwitchUndoOn) {
  ChessPiece* rook = RookBesideAKnight();
  EXPECT_FALSE(hasMovement.Value());
  // The redraw check works on the difference, so requests raised during setup do not matter.
  const int before = redraws;
  ASSERT_TRUE(Capture(rook, 2, 0));
  EXPECT_TRUE(hasMovement.Value());
  EXPECT_EQ(history->recordCount(), 1u);
  EXPECT_EQ(redraws, before + 1);
}

TEST_F(MoveHistory, ThreeCapturesThenThreeUndosRestoreTheStart) {
  ChessPiece* queen = Place(Type::Queen, 0, 0, "queen");
  ChessPiece* rook = Place(Type::Rook, 2, 0, "rook");
  ChessPiece* knight = Place(Type::Knight, 2, 2, "knight");
  ChessPiece* pawn = Place(Type::Pawn, 3, 3, "pawn");
  ChessPiece* king = Place(Type::King, 0, 3, "king");
  StartAll();
  ASSERT_TRUE(Capture(queen, 2, 0));  // takes the rook
  ASSERT_TRUE(Capture(queen, 2, 2));  // takes the knight
  ASSERT_TRUE(Capture(queen, 3, 3));  // takes the pawn
  // Five pieces less three captures leaves the queen and the king, one more than a solved board,
  // so no completion has been raised.
  EXPECT_EQ(pieces.Count(), 2);
  EXPECT_EQ(completions, 0);

  // Each return gets its full twelve frames before the next undo, so the slides do not overlap
  // here. The last capture is undone first: the queen goes from (3, 3) to (2, 2), then (2, 0),
  // then (0, 0).
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(hasMovement.Value()) << "before undo " << i;
    undo.Raise();
    runtime.Frames(kReturnFrames);
  }
  EXPECT_FALSE(hasMovement.Value());
  EXPECT_EQ(history->recordCount(), 0u);
  EXPECT_EQ(pieces.Count(), 5);
  const std::pair<ChessPiece*, engine::Vec3> start[] = {
      {queen, Centre(0, 0)}, {rook, Centre(2, 0)}, {knight, Centre(2, 2)},
      {pawn, Centre(3, 3)},  {king, Centre(0, 3)},
  };
  for (auto [piece, centre] : start) {
    SCOPED_TRACE(piece->gameObject()->name());
    EXPECT_TRUE(piece->gameObject()->activeSelf());
    EXPECT_EQ(piece->transform().position(), centre);
    // Transform, rest position and grid entry are separate state. A piece can look right on screen
    // while the grid still files it under another cell, so all three are compared.
    EXPECT_EQ(piece->resetPosition(), centre);
    const engine::Vec2 cell = piece->GetCurrentBoardPosition();
    EXPECT_EQ(At(static_cast<int>(cell.x), static_cast<int>(cell.y)), piece);
  }

  // A fourth request changes nothing but asks for a redraw.
  const int before = redraws;
  undo.Raise();
  runtime.Frames(kReturnFrames);
  EXPECT_FALSE(hasMovement.Value());
  EXPECT_EQ(redraws, before + 1);
  EXPECT_EQ(queen->transform().position(), Centre(0, 0));
}

TEST_F(MoveHistory, GridStaysOnThePositionBeforeTheUndoUntilTheReturnEnds) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  ChessPiece* knight = Place(Type::Knight, 2, 0);
  Place(Type::King, 3, 3);
  StartAll();
  ASSERT_TRUE(Capture(rook, 2, 0));
  int rebuilds = 0;
  // Added after the capture, so the count holds just the rebuilds that the undo causes.
  boardHasChanged.AddListener([&] { ++rebuilds; });

  undo.Raise();
  // The captured piece is back at once, the grid is not.
  EXPECT_TRUE(knight->gameObject()->activeSelf());
  EXPECT_EQ(knight->transform().position(), Centre(2, 0));
  // The knight stands on (2, 0) again while the grid still gives that cell to the rook. Rebuilding
  // now would find two live pieces there.
  EXPECT_EQ(At(2, 0), rook);
  EXPECT_EQ(At(0, 0), nullptr);

  // Eleven frames are 11/60 s, about 0.183 s, which is short of the 0.2 s return. The single frame
  // below completes it.
  runtime.Frames(kReturnFrames - 1);
  EXPECT_EQ(rebuilds, 0);
  EXPECT_EQ(At(2, 0), rook);
  EXPECT_NE(rook->transform().position(), Centre(0, 0));  // still sliding
  EXPECT_EQ(rook->resetPosition(), Centre(2, 0));

  runtime.Frame();
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(rook->transform().position(), Centre(0, 0));
  EXPECT_EQ(rook->resetPosition(), Centre(0, 0));
  EXPECT_EQ(At(0, 0), rook);
  EXPECT_EQ(At(2, 0), knight);
}

TEST_F(MoveHistory, UndoDuringTheCaptureSlideEndsOnTheOldCell) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  Place(Type::Knight, 3, 0);
  Place(Type::King, 3, 3);
  StartAll();
  ASSERT_TRUE(Capture(rook, 3, 0, 0.1f));
  // The 0.1 s slide takes six frames, so after two the rook is between cells, while its rest
  // position is already (3, 0) because Capture sets that first.
  runtime.Frames(2);  // the capture slide is under way
  undo.Raise();
  // The capture slide would have ended four frames after the undo. Running past the end of the
  // return shows that it does not pull the rook back to (3, 0).
  runtime.Frames(kReturnFrames + 2);
  EXPECT_EQ(rook->transform().position(), Centre(0, 0));
  EXPECT_EQ(rook->resetPosition(), Centre(0, 0));
  EXPECT_EQ(At(0, 0), rook);
}

TEST_F(MoveHistory, SecondUndoDuringTheFirstReturnPopsTheNextRecordAtOnce) {
  ChessPiece* queen = Place(Type::Queen, 0, 0);
  ChessPiece* rook = Place(Type::Rook, 2, 0);
  ChessPiece* knight = Place(Type::Knight, 2, 2);
  Place(Type::King, 0, 3);
  StartAll();
  ASSERT_TRUE(Capture(queen, 2, 0));
  ASSERT_TRUE(Capture(queen, 2, 2));
  undo.Raise();
  runtime.Frames(3);
  // The queen is three frames into her way from (2, 2) to (2, 0) when the second record is popped.
  undo.Raise();
  EXPECT_TRUE(rook->gameObject()->activeSelf());
  EXPECT_TRUE(knight->gameObject()->activeSelf());
  // The flag follows the stack, which is empty as soon as the second undo is raised, not when the
  // slide lands.
  EXPECT_FALSE(hasMovement.Value());
  runtime.Frames(kReturnFrames + 1);
  EXPECT_EQ(queen->transform().position(), Centre(0, 0));
  EXPECT_EQ(At(0, 0), queen);
  EXPECT_EQ(At(2, 0), rook);
  EXPECT_EQ(At(2, 2), knight);
}

TEST_F(MoveHistory, QuickUndosNeverRebuildTheGridWithTwoPiecesOnOneCell) {
  ChessPiece* queen = Place(Type::Queen, 0, 0, "queen");
  Place(Type::Rook, 2, 0, "rook");
  Place(Type::Knight, 2, 2, "knight");
  Place(Type::Pawn, 3, 3, "pawn");
  Place(Type::King, 0, 3, "king");
  StartAll();
  ASSERT_TRUE(Capture(queen, 2, 0));
  ASSERT_TRUE(Capture(queen, 2, 2));
  ASSERT_TRUE(Capture(queen, 3, 3));

  bool rebuilt = false;
  boardHasChanged.AddListener([&] { rebuilt = true; });

  // Taps 3 frames apart: each new return starts while the last is still sliding. Whenever the
  // grid is rebuilt, every live piece rests on a cell centre of its own.
  const int lastTap = 6;
  int rebuilds = 0;
  // Undos fall on frames 0, 3 and 6. The loop runs 6 + 36 = 42 frames, enough even if the three
  // returns were played one after another.
  for (int frame = 0; frame < lastTap + 3 * kReturnFrames; ++frame) {
    if (frame % 3 == 0 && frame <= lastTap) undo.Raise();
    // Cleared after the tap, so the checks below run for rebuilds made while the frame itself is
    // stepped.
    rebuilt = false;
    runtime.Frame();
    if (!rebuilt) continue;
    ++rebuilds;
    std::set<std::pair<int, int>> cells;
    for (ChessPiece* piece : pieces.items()) {
      const engine::Vec2 cell = piece->GetCurrentBoardPosition();
      const int x = static_cast<int>(cell.x);
      const int y = static_cast<int>(cell.y);
      SCOPED_TRACE("frame " + std::to_string(frame) + ", " + piece->gameObject()->name());
      EXPECT_EQ(piece->resetPosition(), Centre(x, y));
      EXPECT_EQ(piece->transform().position(), piece->resetPosition());
      // The set's insert reports false when the cell is already there, which means an earlier
      // piece in this pass claimed it.
      EXPECT_TRUE(cells.insert({x, y}).second) << "shares its cell";
    }
  }
  // Without this the test would pass with no rebuild at all, since the checks in the loop would be
  // skipped.
  EXPECT_GE(rebuilds, 1);
  EXPECT_EQ(queen->transform().position(), Centre(0, 0));
  EXPECT_EQ(At(0, 0), queen);
  EXPECT_EQ(pieces.Count(), 5);
}

TEST_F(MoveHistory, WinningCaptureIsNotRecordedAndSwitchesUndoOff) {
  ChessPiece* queen = Place(Type::Queen, 0, 0);
  Place(Type::Rook, 2, 0);
  Place(Type::Knight, 2, 2);
  ChessPiece* king = Place(Type::King, 0, 2);
  StartAll();
  ASSERT_TRUE(Capture(queen, 2, 0));
  ASSERT_TRUE(Capture(queen, 2, 2));
  ASSERT_TRUE(Capture(queen, 0, 2));  // one piece left
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(hasMovement.Value());
  // The first two captures are the two records; the third solved the level and added none.
  EXPECT_EQ(history->recordCount(), 2u);  // kept until the next load

  // Two records are still stacked, yet after the solve the request must do nothing: the king stays
  // off the board and the queen stays on (0, 2).
  undo.Raise();
  runtime.Frames(kReturnFrames);
  EXPECT_FALSE(king->gameObject()->activeSelf());
  EXPECT_EQ(queen->transform().position(), Centre(0, 2));

  newLevel.Raise();
  EXPECT_EQ(history->recordCount(), 0u);
}

TEST_F(MoveHistory, LoadingAPuzzleEmptiesTheHistory) {
  ChessPiece* rook = RookBesideAKnight();
  ASSERT_TRUE(Capture(rook, 2, 0));
  const int before = redraws;
  newLevel.Raise();
  EXPECT_FALSE(hasMovement.Value());
  EXPECT_EQ(history->recordCount(), 0u);
  EXPECT_EQ(redraws, before + 1);
}

TEST_F(MoveHistory, FlagSetWithAnEmptyStackIsCorrected) {
  StartAll();
  // The flag is set by hand with no record behind it. The undo finds nothing to pop and turns the
  // flag off.
  hasMovement.SetValue(true);
  undo.Raise();
  EXPECT_FALSE(hasMovement.Value());
}

TEST_F(MoveHistory, RecordOfAnObjectWithoutPieceStillMovesBack) {
  Place(Type::King, 3, 3);
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  StartAll();
  engine::GameObject* plain = engine::GameObject::Create("plain");
  plain->transform().SetPosition(Centre(1, 1));
  MovementRecord record;
  record.startPiece = plain;
  record.endPiece = rook->gameObject();
  // The record's cells differ from where both objects stand: `plain` is on (1, 1) and the rook on
  // (0, 0). Ending on (2, 2) and (0, 1) can therefore come just from the record.
  record.startPos = Centre(2, 2);
  record.endPos = Centre(0, 1);
  rook->gameObject()->SetActive(false);
  records.Raise(record);
  undo.Raise();
  EXPECT_TRUE(rook->gameObject()->activeSelf());
  EXPECT_EQ(rook->transform().position(), Centre(0, 1));
  EXPECT_EQ(rook->resetPosition(), Centre(0, 0));  // rest taken when enabled, before the move
  runtime.Frames(kReturnFrames);
  EXPECT_EQ(plain->transform().position(), Centre(2, 2));
}

TEST_F(MoveHistory, DisabledHistoryHearsNothing) {
  ChessPiece* rook = RookBesideAKnight();
  history->gameObject()->SetActive(false);
  // The board does the taking, so the capture succeeds although the history is not listening.
  ASSERT_TRUE(Capture(rook, 2, 0));
  EXPECT_EQ(history->recordCount(), 0u);
  EXPECT_FALSE(hasMovement.Value());
}

TEST_F(MoveHistory, EnablingClearsTheFlagButKeepsTheStack) {
  ChessPiece* rook = RookBesideAKnight();
  ASSERT_TRUE(Capture(rook, 2, 0));
  history->gameObject()->SetActive(false);
  history->gameObject()->SetActive(true);
  EXPECT_FALSE(hasMovement.Value());
  EXPECT_EQ(history->recordCount(), 1u);
}

TEST_F(MoveHistory, HistoryDestroyedDuringAReturnDoesNotCallBack) {
  ChessPiece* rook = RookBesideAKnight();
  ASSERT_TRUE(Capture(rook, 2, 0));
  int rebuilds = 0;
  boardHasChanged.AddListener([&] { ++rebuilds; });
  undo.Raise();
  runtime.Frames(2);
  // Two of the twelve frames have run, so the end of the slide is still to come when its listener
  // goes away.
  engine::DestroyImmediate(history->gameObject());
  runtime.Frames(kReturnFrames);
  EXPECT_EQ(rebuilds, 0);
  EXPECT_EQ(rook->transform().position(), Centre(0, 0));  // the slide itself belongs to the piece
}

TEST_F(MoveHistory, PieceDestroyedDuringItsReturnIsSkipped) {
  ChessPiece* rook = RookBesideAKnight();
  ASSERT_TRUE(Capture(rook, 2, 0));
  undo.Raise();
  runtime.Frames(2);
  engine::DestroyImmediate(rook->gameObject());
  runtime.Frames(kReturnFrames);
  // The undo brought the knight back, so with the rook destroyed the knight and the king remain.
  EXPECT_EQ(pieces.Count(), 2);
}

}  // namespace
}  // namespace lastpiece
