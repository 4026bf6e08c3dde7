/*
 * Tests the first-move hint: two lit cells and an arrow that hangs on the starting piece and
 * points at the piece to take. Each test creates the hint with ShowHint on a board that is already
 * running, then lets a frame pass, since the arrow appears only with its first update. From then
 * on the hint follows the pieces by itself: it turns, hides near the target or when the target is
 * gone, and shows again when the target returns. The hint shares its highlight layer with the
 * capture targets, so several tests pick up pieces to see which of the two is shown.
 */
#include "board/target_indicator.h"

#include <cmath>

#include "board/board_highlights.h"
#include "board/first_move_arrow.h"
#include "engine/core/template.h"
#include "engine/render2d/sprite_renderer.h"
#include "piece_fixture.h"

namespace lastpiece {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// The first move of the hint: the rook on (0, 0) takes the pawn on (2, 0) (or the knight on
// (0, 2)); a queen elsewhere can be picked up meanwhile.
class TargetIndicatorTest : public PieceFixture {
 protected:
  // The base set-up has to come first, because Place needs the theme and the shared assets it
  // prepares.
  void SetUp() override {
    PieceFixture::SetUp();
    rook = Place(ChessPieceType::Rook, 0, 0, "Rook");
    pawn = Place(ChessPieceType::Pawn, 2, 0, "Pawn");
    knight = Place(ChessPieceType::Knight, 0, 2, "Knight");
    queen = Place(ChessPieceType::Queen, 3, 3, "Queen");
    StartAll();
    arrowTemplate = MakeTargetIndicatorTemplate(kTile);
  }

  // The copy has to arrive inactive, so that both ends of the move are set before the indicator
  // wakes up. Each call repoints indicator at the new copy and leaves an earlier one alive, so a
  // test that shows several hints destroys the old one itself.
  void ShowHint(ChessPiece* start, ChessPiece* target) {
    engine::GameObject* copy = engine::Instantiate(*arrowTemplate);
    EXPECT_FALSE(copy->activeSelf());
    indicator = copy->GetComponent<TargetIndicator>();
    indicator->SetStartBoardPiece(start);
    indicator->SetTarget(target);
    copy->SetActive(true);
  }
  engine::GameObject* Arrow() const { return indicator->gameObject()->children()[0]; }
  // Where the arrow's tip is: the head's base turned with the indicator, plus its length.
  engine::Vec3 Tip() const {
    const auto* arrow = Arrow()->GetComponent<FirstMoveArrow>();
    const engine::Vec3 base = arrow->_head->transform().position();
    // Degrees to radians: 57.29578 is 180 divided by pi. With a turn of 270 degrees the cosine is
    // 0 and the sine -1, so the tip lies one head length straight below the base.
    const float turn = indicator->transform().eulerZ() / 57.29578f;
    return {base.x + std::cos(turn) * arrow->_headLength,
            base.y + std::sin(turn) * arrow->_headLength, base.z};
  }
  // The sprite tells hint cells from capture cells, which Shown cannot do, as it only sees whether
  // a tile is lit.
  engine::SpritePtr TileSprite(int x, int y) const {
    const auto& tiles = layers.captureTargets->GetComponent<BoardHighlights>()->_highLightTiles;
    return tiles[x + kBoardSize * y]->GetComponent<engine::SpriteRenderer>()->sprite;
  }

  ChessPiece* rook = nullptr;
  ChessPiece* pawn = nullptr;
  ChessPiece* knight = nullptr;
  ChessPiece* queen = nullptr;
  std::unique_ptr<engine::Template> arrowTemplate;
  TargetIndicator* indicator = nullptr;
};

TEST_F(TargetIndicatorTest, SettingTheTargetLightsBothCellsAndTheArrowPointsAtIt) {
  ShowHint(rook, pawn);
  EXPECT_EQ(CaptureLayer(), (Cells{{0, 0}, {2, 0}}));
  EXPECT_EQ(indicator->gameObject()->parent(), rook->gameObject());
  EXPECT_TRUE(Near(indicator->transform().position(), Centre(0, 0)));
  // The cells light up on activation, but the arrow waits for the first frame, when it has been
  // turned and placed.
  EXPECT_FALSE(Arrow()->activeSelf());

  runtime.Frame();
  EXPECT_TRUE(Arrow()->activeSelf());
  EXPECT_NEAR(indicator->transform().eulerZ(), 0.0f, 1e-3f);
  EXPECT_EQ(CaptureLayer(), (Cells{{0, 0}, {2, 0}}));
}

// Whatever the move's length and direction, the tip stops inside the target's cell, short of
// its centre, and the arrow draws under every piece, the held one too.
TEST_F(TargetIndicatorTest, TheArrowReachesItsTargetUnderThePieces) {
  const struct {
    ChessPiece* target;
    int x, y;
  } cases[] = {{pawn, 2, 0}, {knight, 0, 2}, {queen, 3, 3}};
  // Covers a horizontal, a vertical and a diagonal move. The gap between tip and centre must stay
  // between 0.125 and 0.625, that is 0.1 and 0.5 of a tile.
  for (const auto& c : cases) {
    ShowHint(rook, c.target);
    runtime.Frame();
    const engine::Vec3 tip = Tip();
    const engine::Vec3 centre = Centre(c.x, c.y);
    const float gap = std::hypot(tip.x - centre.x, tip.y - centre.y);
    EXPECT_GT(gap, 0.1f * kTile) << c.x << "," << c.y;
    EXPECT_LT(gap, 0.5f * kTile) << c.x << "," << c.y;
    for (const auto* part : Arrow()->GetComponentsInChildren<engine::SpriteRenderer>()) {
      EXPECT_LT(part->sortingOrder, Renderer(c.target)->sortingOrder);
    }
    // The frame after Destroy lets the old hint go before the next one lights the same layer.
    engine::Destroy(indicator->gameObject());
    runtime.Frame();
  }
  ShowHint(rook, pawn);
  runtime.Frame();
  Press(rook);
  // With the rook carried down to (0, 1) the arrow has to change both length and angle, and its
  // tip must still end in the pawn's cell.
  MovePointer(Centre(0, 1));
  const engine::Vec3 tip = Tip();
  EXPECT_LT(std::hypot(tip.x - Centre(2, 0).x, tip.y - Centre(2, 0).y), 0.5f * kTile);
  for (const auto* part : Arrow()->GetComponentsInChildren<engine::SpriteRenderer>()) {
    EXPECT_LT(part->sortingOrder, Renderer(rook)->sortingOrder);
  }
}

// The hint's two cells look apart from capture targets on the same layer.
TEST_F(TargetIndicatorTest, TheHintsCellsLookApartFromCaptureTargets) {
  Press(rook);
  runtime.Frame();
  // Taken from a real pick-up, where (2, 0) is lit as the rook's capture target, and used as the
  // reference below.
  const engine::SpritePtr captureLook = TileSprite(2, 0);
  ReleasePointer(Centre(0, 0));
  // Waits out the rook's return so that the hint starts from a piece at rest.
  runtime.Seconds(0.3f);

  ShowHint(rook, pawn);
  runtime.Frame();
  EXPECT_NE(TileSprite(2, 0), captureLook);
  EXPECT_NE(TileSprite(0, 0), captureLook);
  // With the hint switched off, the layer must go back to plain capture targets. From (3, 3) the
  // queen reaches only the rook, along the empty diagonal to (0, 0).
  indicator->gameObject()->SetActive(false);
  Press(queen);
  runtime.Frame();
  EXPECT_EQ(CaptureLayer(), (Cells{{0, 0}}));
  EXPECT_EQ(TileSprite(0, 0), captureLook);
}

TEST_F(TargetIndicatorTest, TheArrowTurnsTowardATargetBelow) {
  ShowHint(rook, knight);
  runtime.Frame();
  EXPECT_EQ(CaptureLayer(), (Cells{{0, 0}, {0, 2}}));
  // The engine may report the same turn as -90 or 270. Adding 360 and taking the remainder gives
  // 270 for both.
  const float turn = std::fmod(indicator->transform().eulerZ() + 360.0f, 360.0f);
  EXPECT_NEAR(turn, 270.0f, 1e-3f);
}

// The queen alone would light just (0, 0). That (2, 0) stays lit as well shows that the hint's
// cells take precedence over her targets.
TEST_F(TargetIndicatorTest, PickingAnotherPieceUpShowsOnlyTheHintsCells) {
  ShowHint(rook, pawn);
  runtime.Frame();
  Press(queen);
  runtime.Frame();
  EXPECT_TRUE(queen->isMoving());
  EXPECT_EQ(CaptureLayer(), (Cells{{0, 0}, {2, 0}}));
}

TEST_F(TargetIndicatorTest, TheArrowRidesOnItsPieceAndHidesNearTheTarget) {
  ShowHint(rook, pawn);
  runtime.Frame();
  Press(rook);
  // (1, 1) is about 1.4 tiles from the target, far enough for the arrow to stay visible.
  MovePointer(Centre(1, 1));
  EXPECT_TRUE(Near(indicator->transform().position(), Centre(1, 1)));
  EXPECT_TRUE(Arrow()->activeSelf());

  // Just outside and just inside the hide distance (0.75 of a tile).
  MovePointer(Centre(2, 0) + engine::Vec3{-0.8f * kTile, 0, 0});
  EXPECT_TRUE(Arrow()->activeSelf());
  MovePointer(Centre(2, 0) + engine::Vec3{-0.7f * kTile, 0, 0});
  // MovePointer has already run a frame; one more means the result does not depend on whether the
  // piece or the arrow updates first.
  runtime.Frame();
  EXPECT_FALSE(Arrow()->activeSelf());
}

// The arrow is hidden, not destroyed, because an undo can bring the target back. The knight and
// the queen remain, so this capture does not solve the level.
TEST_F(TargetIndicatorTest, CapturingTheTargetHidesTheArrowUntilTheTargetIsBack) {
  ShowHint(rook, pawn);
  runtime.Frame();
  Drag(rook, Centre(2, 0));
  runtime.Seconds(0.5f);
  EXPECT_FALSE(pawn->gameObject()->activeSelf());
  EXPECT_FALSE(Arrow()->activeSelf());

  // An undo brings the pawn back and slides the rook home.
  pawn->gameObject()->SetActive(true);
  // The fixture has no move history, so the undo is imitated by hand: the rook's position and its
  // reset position both go back to the starting cell.
  rook->transform().SetPosition(Centre(0, 0));
  rook->SetResetPosition(Centre(0, 0));
  runtime.Frame();
  EXPECT_TRUE(Arrow()->activeSelf());
}

TEST_F(TargetIndicatorTest, ACapturedStartPieceTakesTheArrowWithIt) {
  ShowHint(knight, pawn);
  runtime.Frame();
  Drag(rook, Centre(0, 2));
  EXPECT_FALSE(knight->gameObject()->activeSelf());
  // The indicator is a child of the knight, so deactivating the knight hides it too.
  // activeInHierarchy takes the parent into account, whereas activeSelf would look at the
  // indicator alone.
  EXPECT_FALSE(indicator->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace lastpiece
