/*
 * Plays whole drags against a small board and checks the capture, the return, the lights, the
 * sounds and the move record that come out of them. A test places its pieces, calls StartAll once,
 * then feeds pointer events, each followed by one frame; what the board raised is read back from
 * the fixture's lists and highlight layers. Timed behaviour is bracketed by running the clock to
 * just before and just after the expected moment. Leaving an extra piece on the board keeps a
 * capture from solving the puzzle, which would change what follows. The parameterised suites vary
 * only the drop point, the tolerance, the targets or the reason for a refusal.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/game_window_manager.h"
#include "piece_fixture.h"

namespace lastpiece {
namespace {

using Cells = std::vector<std::pair<int, int>>;

class PieceDragTest : public PieceFixture {};

// The pawn on (3, 0) stands behind the one on (2, 0), so the rook's line stops at the first piece
// and only (2, 0) and (0, 1) light up. The pattern layer must still be dark, because it belongs to
// a longer hold.
TEST_F(PieceDragTest, PressLightsTheCaptureTargetsAndRaisesThePiece) {
  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0);
  Place(ChessPieceType::Pawn, 2, 0);
  Place(ChessPieceType::Pawn, 3, 0);
  Place(ChessPieceType::Knight, 0, 1);
  StartAll();

  Press(rook);
  EXPECT_TRUE(rook->isMoving());
  EXPECT_EQ(CaptureLayer(), (Cells{{0, 1}, {2, 0}}));
  EXPECT_TRUE(PatternLayer().empty());
  EXPECT_EQ(Renderer(rook)->sortingOrder, kOrderInLayerWhenSelected + 1);
  EXPECT_EQ(Plays("select"), 1u);
}

// The press lands 0.3 right of and 0.2 below the centre. Moving the pointer to the centre of (2,
// 3) plus that same offset must put the piece exactly on the cell centre; a piece that snapped its
// centre to the pointer would end up off by the offset.
TEST_F(PieceDragTest, TheHeldPieceKeepsItsGrabOffsetUnderThePointer) {
  ChessPiece* rook = Place(ChessPieceType::Rook, 1, 1);
  Place(ChessPieceType::Pawn, 3, 3);
  StartAll();

  const engine::Vec3 grab{0.3f, -0.2f, 0};
  Press(rook, grab);
  MovePointer(Centre(2, 3) + grab);
  EXPECT_TRUE(Near(rook->transform().position(), Centre(2, 3)));
  EXPECT_FALSE(Child(rook, "Shadow")->activeSelf());
}

// Brackets a hold of about 1.5 s: nothing at 1.4 s, pattern and name at 1.6 s. A further second
// must not announce again.
TEST_F(PieceDragTest, HoldShowsTheMovementPatternAndAnnouncesTheNameOnce) {
  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0);
  Place(ChessPieceType::Pawn, 2, 0);
  StartAll();

  Press(rook);
  runtime.Seconds(1.4f);
  EXPECT_TRUE(PatternLayer().empty());
  EXPECT_TRUE(announced.empty());

  runtime.Seconds(0.2f);
  // The pattern ignores blockers, unlike the capture layer: it runs through the pawn on (2, 0) to
  // (3, 0).
  EXPECT_EQ(PatternLayer(), (Cells{{0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(announced, std::vector<std::string>{"Rook"});
  runtime.Seconds(1.0f);
  EXPECT_EQ(announced.size(), 1u);

  // (0, 3) is empty, so this is a plain return. The release raises the name event once more with
  // an empty string, which ends the announcement.
  ReleasePointer(Centre(0, 3));
  EXPECT_EQ(announced, (std::vector<std::string>{"Rook", ""}));
  EXPECT_TRUE(PatternLayer().empty());
  EXPECT_TRUE(CaptureLayer().empty());
}

// The closing empty name is sent only if a name went out before it, so a release after 1.0 s must
// leave the list completely empty.
TEST_F(PieceDragTest, AShortHoldAnnouncesNothingAtAll) {
  ChessPiece* knight = Place(ChessPieceType::Knight, 0, 0);
  Place(ChessPieceType::Pawn, 3, 3);
  StartAll();

  Press(knight);
  runtime.Seconds(1.0f);
  ReleasePointer(Centre(0, 0));
  EXPECT_TRUE(announced.empty());
  EXPECT_TRUE(PatternLayer().empty());
}

// Guards against hold state that survives a release: the second hold has to count its time from
// zero and announce once more.
TEST_F(PieceDragTest, EveryHoldAnnouncesTheNameAgain) {
  ChessPiece* queen = Place(ChessPieceType::Queen, 0, 0);
  Place(ChessPieceType::Pawn, 3, 3);
  StartAll();

  for (int hold = 0; hold < 2; ++hold) {
    Press(queen);
    runtime.Seconds(1.6f);
    ReleasePointer(Centre(0, 0));
    // Lets the return and the delayed restore from this release finish before the next press.
    runtime.Seconds(0.3f);
  }
  EXPECT_EQ(announced, (std::vector<std::string>{"Queen", "", "Queen", ""}));
}

// The drop is 0.2 and 0.1 off the centre, inside the tolerance. Grid, reset position and record
// are right in the release frame, while the visible slide onto the cell takes up to 0.1 s more.
TEST_F(PieceDragTest, CaptureTakesThePieceSlidesOntoTheCellAndRecordsTheMove) {
  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0, "Rook");
  ChessPiece* pawn = Place(ChessPieceType::Pawn, 2, 0, "Pawn");
  Place(ChessPieceType::Knight, 3, 3, "Knight");
  StartAll();

  Press(rook);
  MovePointer(Centre(2, 0) + engine::Vec3{0.2f, 0.1f, 0});
  ReleasePointer(Centre(2, 0) + engine::Vec3{0.2f, 0.1f, 0});

  EXPECT_FALSE(pawn->gameObject()->activeSelf());
  EXPECT_EQ(board->ChessPieces[2][0].get(), rook);
  // The reset position is where a later failed drop would send the rook, so it has to follow the
  // capture.
  EXPECT_TRUE(Near(rook->resetPosition(), Centre(2, 0)));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].startPiece.get(), rook->gameObject());
  EXPECT_EQ(records[0].endPiece.get(), pawn->gameObject());
  // The start is the cell the rook was picked up from, not the point it was carried to.
  EXPECT_TRUE(Near(records[0].startPos, Centre(0, 0)));
  EXPECT_TRUE(Near(records[0].endPos, Centre(2, 0)));
  EXPECT_EQ(Plays("move"), 1u);
  EXPECT_EQ(Plays("drop"), 0u);
  EXPECT_TRUE(CaptureLayer().empty());

  runtime.Seconds(0.1f);
  EXPECT_TRUE(Near(rook->transform().position(), Centre(2, 0)));
  // The knight is still on the board, so the puzzle is not solved.
  EXPECT_EQ(completions, 0);
}

// A cell that the rook is dropped on without a capture.
struct ReturnCase {
  // Becomes the test's name suffix, so it has to be unique within its suite and made of letters,
  // digits or underscores, as GoogleTest requires. The same holds for the other case structs.
  const char* what;
  int x, y;
};

class PieceReturnTest : public PieceFixture, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(PieceReturnTest, ADropOnNoTargetSlidesBackAndThenPlaysTheDropSound) {
  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0);
  Place(ChessPieceType::Pawn, 0, 2);
  Place(ChessPieceType::Pawn, 3, 3);
  StartAll();

  Drag(rook, Centre(GetParam().x, GetParam().y));
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(Plays("move"), 0u);
  runtime.Seconds(0.15f);
  EXPECT_EQ(Plays("drop"), 0u);
  EXPECT_FALSE(Near(rook->transform().position(), Centre(0, 0)));
  runtime.Seconds(0.1f);
  EXPECT_TRUE(Near(rook->transform().position(), Centre(0, 0)));
  EXPECT_EQ(Plays("drop"), 1u);
  EXPECT_TRUE(Near(rook->resetPosition(), Centre(0, 0)));
}

// (1, 2) is empty and off the rook's lines; (3, 3) holds a pawn but lies on neither its row nor
// its column.
INSTANTIATE_TEST_SUITE_P(Drops, PieceReturnTest,
                         ::testing::Values(ReturnCase{"EmptyCell", 1, 2},
                                           ReturnCase{"PieceOutOfReach", 3, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

// The drop tolerance is compared inclusively on each axis: it is set to the exact distance the
// piece was carried to on its farther axis, or to the float just below that.
struct ToleranceCase {
  const char* what;
  float dx, dy;
  // Sets the tolerance one float below the measured distance, so the drop misses by the smallest
  // possible amount.
  bool justBelow;
  bool captures;
};

class DropToleranceTest : public PieceFixture,
                          public ::testing::WithParamInterface<ToleranceCase> {};

// The tolerance is set between the carry and the release, because the exact distance is known only
// once the piece has been moved.
TEST_P(DropToleranceTest, IsInclusivePerAxis) {
  const ToleranceCase& c = GetParam();
  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0);
  ChessPiece* pawn = Place(ChessPieceType::Pawn, 2, 0);
  Place(ChessPieceType::Pawn, 3, 3);
  StartAll();

  const engine::Vec3 aim = Centre(2, 0) + engine::Vec3{c.dx, c.dy, 0};
  Press(rook);
  MovePointer(aim);
  // Reads the piece's real position rather than using the aim, since the trip from world to screen
  // and back can change the last bits of a float, and this test depends on exact equality.
  const engine::Vec3 at = rook->transform().position();
  // Only the farther axis matters: an offset of (0.4, 0.1) gives about 0.4. The target's row is 0,
  // whose centre has y = 0, so at.y is already the distance on that axis.
  const float distance = std::max(std::fabs(at.x - Centre(2, 0).x), std::fabs(at.y));
  MinDropDistance().SetValue(c.justBelow ? std::nextafter(distance, 0.0f) : distance);
  ReleasePointer(aim);

  EXPECT_EQ(!pawn->gameObject()->activeSelf(), c.captures);
  EXPECT_EQ(records.size(), c.captures ? 1u : 0u);
}

// The signs vary so that both directions of each axis are covered. Equal offsets show that the
// axes are not combined: the straight-line distance for (0.4, 0.4) would be about 0.57, yet a
// tolerance of 0.4 still captures.
INSTANTIATE_TEST_SUITE_P(Edges, DropToleranceTest,
                         ::testing::Values(ToleranceCase{"AtBothAxes", 0.4f, 0.4f, false, true},
                                           ToleranceCase{"AtX", 0.4f, 0.1f, false, true},
                                           ToleranceCase{"AtY", -0.1f, -0.4f, false, true},
                                           ToleranceCase{"BeyondX", 0.4f, 0.1f, true, false},
                                           ToleranceCase{"BeyondY", 0.1f, -0.4f, true, false},
                                           ToleranceCase{"BeyondOnEqualAxes", -0.4f, 0.4f, true,
                                                         false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Two capture targets and the one that must be taken. The winner is placed second in both cases,
// so taking the piece that was placed first would fail.
struct TwoTargetsCase {
  const char* what;
  std::pair<int, int> a, b;
  std::pair<int, int> winner;
};

class TwoTargetsTest : public PieceFixture, public ::testing::WithParamInterface<TwoTargetsCase> {};

// A queen on (1, 1) with a wide tolerance reaches both targets from between them.
TEST_P(TwoTargetsTest, TheSmallerColumnThenTheSmallerRowWins) {
  const TwoTargetsCase& c = GetParam();
  ChessPiece* queen = Place(ChessPieceType::Queen, 1, 1);
  ChessPiece* first = Place(ChessPieceType::Pawn, c.a.first, c.a.second);
  ChessPiece* second = Place(ChessPieceType::Pawn, c.b.first, c.b.second);
  StartAll();
  // The halfway point is one tile, 1.25, from each target, so a tolerance of two tiles, 2.5,
  // covers both.
  MinDropDistance().SetValue(2 * kTile);

  Drag(queen, (Centre(c.a.first, c.a.second) + Centre(c.b.first, c.b.second)) * 0.5f);
  // Exactly one of the two may be gone; were both or neither taken, the choice below would mean
  // nothing.
  ASSERT_NE(first->gameObject()->activeSelf(), second->gameObject()->activeSelf());
  ChessPiece* taken = first->gameObject()->activeSelf() ? second : first;
  EXPECT_EQ(taken->GetCurrentBoardPosition(),
            engine::Vec2(static_cast<float>(c.winner.first), static_cast<float>(c.winner.second)));
  EXPECT_TRUE(Near(queen->resetPosition(), Centre(c.winner.first, c.winner.second)));
}

// ColumnsDiffer drops on (1, 0), between columns 0 and 2. SameColumn drops on the queen's own cell
// (1, 1), between rows 0 and 2, and must capture all the same.
INSTANTIATE_TEST_SUITE_P(Order, TwoTargetsTest,
                         ::testing::Values(TwoTargetsCase{"ColumnsDiffer", {2, 0}, {0, 0}, {0, 0}},
                                           TwoTargetsCase{"SameColumn", {1, 2}, {1, 0}, {1, 0}}),
                         [](const auto& info) { return std::string(info.param.what); });

// Checks at 0.1 s and 0.25 s after the release, on either side of the 0.2 s delay. Until then the
// returning piece stays drawn at its raised order and without its shadow.
TEST_F(PieceDragTest, TheRaisedOrderAndHiddenShadowComeBackAFifthOfASecondAfterRelease) {
  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0);
  Place(ChessPieceType::Pawn, 3, 3);
  StartAll();
  EXPECT_EQ(Renderer(rook)->sortingOrder, kPieceOrder);

  Drag(rook, Centre(1, 2));
  runtime.Seconds(0.1f);
  EXPECT_EQ(Renderer(rook)->sortingOrder, kOrderInLayerWhenSelected + 1);
  EXPECT_FALSE(Child(rook, "Shadow")->activeSelf());
  runtime.Seconds(0.15f);
  EXPECT_EQ(Renderer(rook)->sortingOrder, kPieceOrder);
  EXPECT_TRUE(Child(rook, "Shadow")->activeSelf());
}

// Each release schedules its own restore. One that comes due while the piece is held again must do
// nothing, or the held piece would drop behind the others and show its shadow in mid-drag.
TEST_F(PieceDragTest, APendingRestoreLeavesAPieceThatIsHeldAgain) {
  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0);
  Place(ChessPieceType::Pawn, 3, 3);
  StartAll();

  Drag(rook, Centre(1, 2));
  runtime.Seconds(0.1f);
  // The rook is still sliding home here; Press aims at its current position, so it catches the
  // piece on the way.
  Press(rook);
  runtime.Seconds(0.2f);  // the first release's restore came due meanwhile
  EXPECT_EQ(Renderer(rook)->sortingOrder, kOrderInLayerWhenSelected + 1);
  EXPECT_FALSE(Child(rook, "Shadow")->activeSelf());

  ReleasePointer(Centre(0, 0));
  // More than 0.2 s have passed since the first release but only 0.1 s since the second, so the
  // piece must still be raised: the delay counts from the latest release.
  runtime.Seconds(0.1f);
  EXPECT_EQ(Renderer(rook)->sortingOrder, kOrderInLayerWhenSelected + 1);
  runtime.Seconds(0.15f);
  EXPECT_EQ(Renderer(rook)->sortingOrder, kPieceOrder);
  EXPECT_TRUE(Child(rook, "Shadow")->activeSelf());
}

// One reason for refusing a pick-up per case, with the other condition left in its permitting
// state.
struct RefusalCase {
  const char* what;
  bool clockRunning;
  bool windowOpen;
};

class PickUpRefusedTest : public PieceFixture, public ::testing::WithParamInterface<RefusalCase> {};

// Aims at a legal capture, so the drag would succeed if either check were dropped.
TEST_P(PickUpRefusedTest, NothingMovesLightsOrSounds) {
  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0);
  Place(ChessPieceType::Pawn, 2, 0);
  StartAll();
  IsTimerRunning().SetValue(GetParam().clockRunning);
  engine::GameObject* window = engine::GameObject::Create("Window");
  if (GetParam().windowOpen) GameWindowManager::AddWindow(window);

  Press(rook);
  MovePointer(Centre(2, 0));
  ReleasePointer(Centre(2, 0));
  EXPECT_FALSE(rook->isMoving());
  EXPECT_TRUE(CaptureLayer().empty());
  EXPECT_TRUE(Near(rook->transform().position(), Centre(0, 0)));
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(Plays("select"), 0u);
  // TearDown makes no call to the window manager itself, so the test takes its window off the
  // list. With ClockStopped the window was never added, and the call has to cope with that.
  GameWindowManager::RemoveWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Refusals, PickUpRefusedTest,
                         ::testing::Values(RefusalCase{"ClockStopped", false, false},
                                           RefusalCase{"WindowOpen", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// An open window stops new pick-ups but not a drag already under way: the capture and its record
// go through, and only the move sound is held back.
TEST_F(PieceDragTest, ADragBegunBeforeAWindowOpensGoesOnSilently) {
  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0);
  ChessPiece* pawn = Place(ChessPieceType::Pawn, 2, 0);
  Place(ChessPieceType::Pawn, 3, 3);
  StartAll();

  Press(rook);
  engine::GameObject* window = engine::GameObject::Create("Window");
  GameWindowManager::AddWindow(window);
  MovePointer(Centre(2, 0));
  ReleasePointer(Centre(2, 0));
  EXPECT_FALSE(pawn->gameObject()->activeSelf());
  EXPECT_EQ(records.size(), 1u);
  EXPECT_EQ(Plays("move"), 0u);
  GameWindowManager::RemoveWindow(window);
}

// The window opens after the release but before the slide ends, so the check for it has to be made
// when the sound is due and not when the piece is let go.
TEST_F(PieceDragTest, TheReturnSoundIsSkippedWhenAWindowHasOpenedMeanwhile) {
  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0);
  Place(ChessPieceType::Pawn, 3, 3);
  StartAll();

  Drag(rook, Centre(1, 2));
  engine::GameObject* window = engine::GameObject::Create("Window");
  GameWindowManager::AddWindow(window);
  runtime.Seconds(0.3f);
  EXPECT_TRUE(Near(rook->transform().position(), Centre(0, 0)));
  EXPECT_EQ(Plays("drop"), 0u);
  GameWindowManager::RemoveWindow(window);
}

// The pawn is the only other piece, so taking it solves the level. Listeners have to hear of the
// solve before the record of the move that caused it.
TEST_F(PieceDragTest, TheWinningCaptureReportsTheSolveBeforeItsRecordAndStillSlides) {
  ChessPiece* rook = Place(ChessPieceType::Rook, 0, 0);
  Place(ChessPieceType::Pawn, 2, 0);
  StartAll();
  // Shown by hand so that the later check proves the capture hides the outline, rather than
  // finding it never shown.
  rook->ShowOutline();
  std::vector<std::string> order;
  LevelCompleted().AddListener([&] { order.push_back("solved"); });
  Shared(keys::movementRecordGameEvent).AddListener([&] { order.push_back("record"); });

  // Dropped 0.3 short of the centre, which leaves a distance for the slide to cover after the
  // solve.
  Drag(rook, Centre(2, 0) + engine::Vec3{-0.3f, 0, 0});
  EXPECT_EQ(order, (std::vector<std::string>{"solved", "record"}));
  EXPECT_FALSE(Child(rook, "Outline")->activeSelf());
  EXPECT_EQ(Plays("move"), 1u);
  runtime.Seconds(0.1f);
  EXPECT_TRUE(Near(rook->transform().position(), Centre(2, 0)));
}

}  // namespace
}  // namespace lastpiece
