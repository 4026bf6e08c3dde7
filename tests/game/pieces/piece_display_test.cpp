/*
 * Tests how pieces and highlight layers look: a piece's parts, the pictures and outline colour
 * that follow the player's colour, and the tiles that light up. A piece does not react to a change
 * of colour by itself; it redraws on the update event or when it is activated, so the tests change
 * the setting first and trigger the redraw after it. The layer tests press a piece or call
 * BoardHighlights directly. They then read its tiles, which lie in a flat list where cell (x, y)
 * has index x + kBoardSize * y.
 */
#include "engine/render2d/box_collider.h"
#include "piece_fixture.h"

namespace lastpiece {
namespace {

class PieceDisplayTest : public PieceFixture {
 protected:
  // Gives an empty name when the renderer or its sprite is absent, whereas Part gives "<missing>"
  // when the child object is. A failed comparison thus shows which of the two was lacking.
  static std::string SpriteName(engine::SpriteRenderer* renderer) {
    return renderer && renderer->sprite ? renderer->sprite->name : "";
  }
  static std::string Part(ChessPiece* piece, const char* child) {
    engine::GameObject* go = Child(piece, child);
    return go ? SpriteName(go->GetComponent<engine::SpriteRenderer>()) : "<missing>";
  }
};

TEST_F(PieceDisplayTest, APieceHasItsParts) {
  ChessPiece* knight = Place(ChessPieceType::Knight, 1, 2);
  StartAll();

  auto* collider = knight->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->size, engine::Vec2(kTile, kTile));
  EXPECT_TRUE(Child(knight, "Shadow")->activeSelf());
  EXPECT_FALSE(Child(knight, "Outline")->activeSelf());
  EXPECT_EQ(Renderer(knight)->sortingOrder, kPieceOrder);
  EXPECT_EQ(knight->displayName(), "Knight");
  EXPECT_EQ(knight->currentX, 1);
  EXPECT_EQ(knight->currentY, 2);
}

TEST_F(PieceDisplayTest, PicturesComeFromTheSetOfThePlayersColour) {
  const std::pair<ChessPieceType, std::string> kinds[] = {
      {ChessPieceType::Pawn, "pawn"},     {ChessPieceType::Knight, "knight"},
      {ChessPieceType::Bishop, "bishop"}, {ChessPieceType::Rook, "rook"},
      {ChessPieceType::Queen, "queen"},   {ChessPieceType::King, "king"}};
  std::vector<std::pair<ChessPiece*, std::string>> pieces;
  int x = 0;
  for (const auto& [type, name] : kinds) {
    // Fills the board row by row, four to a row, so each piece has its own cell: the fifth (x = 4)
    // goes to (0, 1) and the sixth to (1, 1).
    pieces.emplace_back(Place(type, x % 4, x / 4), name);
    ++x;
  }
  StartAll();
  for (const auto& [piece, name] : pieces) {
    EXPECT_EQ(SpriteName(Renderer(piece)), "white " + name);
    EXPECT_EQ(Part(piece, "Outline"), "white " + name + " outline");
    EXPECT_EQ(Part(piece, "Shadow"), "white " + name + " shadow");
  }

  // The colour shows only at the next redraw.
  Shared(keys::isBlack).SetValue(true);
  EXPECT_EQ(SpriteName(Renderer(pieces[0].first)), "white pawn");
  UpdateUIEvent().Raise();
  for (const auto& [piece, name] : pieces) {
    EXPECT_EQ(SpriteName(Renderer(piece)), "black " + name);
    EXPECT_EQ(Part(piece, "Outline"), "black " + name + " outline");
    EXPECT_EQ(Part(piece, "Shadow"), "black " + name + " shadow");
  }
}

TEST_F(PieceDisplayTest, ACapturedPieceIsRedrawnWhenAnUndoBringsItBack) {
  ChessPiece* pawn = Place(ChessPieceType::Pawn, 1, 1);
  StartAll();
  pawn->gameObject()->SetActive(false);
  Shared(keys::isBlack).SetValue(true);
  // An inactive piece does not take part in this redraw and keeps its white picture. It catches up
  // on activation, which is how an undo brings back a captured piece.
  UpdateUIEvent().Raise();
  EXPECT_EQ(SpriteName(Renderer(pawn)), "white pawn");
  pawn->gameObject()->SetActive(true);
  EXPECT_EQ(SpriteName(Renderer(pawn)), "black pawn");
}

TEST_F(PieceDisplayTest, TheOutlineTakesThePlayersColourAndGoesWithTheSolve) {
  struct Case {
    bool black;
    engine::Color colour;
  };
  // Each pass places its own king and destroys it at the end, so the second colour is not tested
  // on a piece drawn for the first.
  for (const Case& c : {Case{false, {1, 1, 0, 1}}, Case{true, {0, 1, 1, 1}}}) {
    SCOPED_TRACE(c.black ? "black" : "white");
    Shared(keys::isBlack).SetValue(c.black);
    ChessPiece* king = Place(ChessPieceType::King, 0, 0);
    king->ShowOutline();
    engine::GameObject* outline = Child(king, "Outline");
    EXPECT_TRUE(outline->activeSelf());
    const engine::Color shown = outline->GetComponent<engine::SpriteRenderer>()->color;
    // Alpha is left out of the comparison; only the hue is fixed here.
    EXPECT_EQ(shown.r, c.colour.r);
    EXPECT_EQ(shown.g, c.colour.g);
    EXPECT_EQ(shown.b, c.colour.b);
    LevelCompleted().Raise();
    EXPECT_FALSE(outline->activeSelf());
    engine::DestroyImmediate(king->gameObject());
  }
}

TEST_F(PieceDisplayTest, TilesTakeTheirLayersColourWhenShown) {
  ChessPiece* queen = Place(ChessPieceType::Queen, 0, 0);
  Place(ChessPieceType::Pawn, 3, 3);
  StartAll();
  // Changed after StartAll on purpose: the tiles must read the theme when they are shown, not when
  // the layers start.
  theme->possibleMovementsHightlightColor = {0.5f, 0.25f, 0, 1};

  Press(queen);
  runtime.Seconds(1.6f);
  const auto colourOf = [](engine::GameObject* layer, int x, int y) {
    return layer->GetComponent<BoardHighlights>()
        ->_highLightTiles[x + kBoardSize * y]
        ->GetComponent<engine::SpriteRenderer>()
        ->color;
  };
  // The pawn stands on the queen's diagonal, so its cell is lit in both layers. Red 0.5 is the
  // theme colour set above, whose blue is 0, so blue 1 in the pattern layer shows that it has a
  // colour of its own.
  EXPECT_EQ(colourOf(layers.captureTargets, 3, 3).r, 0.5f);
  EXPECT_EQ(colourOf(layers.movementPattern, 3, 3).b, 1.0f);
  EXPECT_EQ(colourOf(layers.movementPattern, 0, 3).b, 1.0f);
}

TEST_F(PieceDisplayTest, LayersRegisterInTheirSetsWhileEnabled) {
  auto& captureSet = Shared(keys::boardHighlightsRuntimeSet);
  auto& patternSet = Shared(keys::movementHighlightsRuntimeSet);
  EXPECT_EQ(captureSet.GetItemIndex(0), layers.captureTargets->GetComponent<BoardHighlights>());
  EXPECT_EQ(patternSet.GetItemIndex(0), layers.movementPattern->GetComponent<BoardHighlights>());
  // Disabling one layer must empty its own set and leave the other set alone.
  layers.captureTargets->SetActive(false);
  EXPECT_EQ(captureSet.Count(), 0);
  EXPECT_EQ(patternSet.Count(), 1);
}

TEST_F(PieceDisplayTest, HighlightCallsShowExactlyTheirCells) {
  auto* highlights = layers.captureTargets->GetComponent<BoardHighlights>();
  // The grid is indexed [x][y], so moves[3][0] is cell (3, 0). The expected lists are sorted by x
  // and then y, whatever the order of setting.
  BoolGrid moves{};
  moves[3][0] = moves[0][3] = moves[2][1] = true;
  highlights->HighLightAllowedMoves(moves);
  EXPECT_EQ(CaptureLayer(), (std::vector<std::pair<int, int>>{{0, 3}, {2, 1}, {3, 0}}));
  // Each tile sits on its own cell.
  EXPECT_TRUE(Near(highlights->_highLightTiles[2 + 4 * 1]->transform().position(), Centre(2, 1)));

  // Board positions lose their fraction, so (1.9, 0) is cell (1, 0) and (3, 3.2) is cell (3, 3).
  // The three cells lit before must go dark, as the exact comparison checks.
  highlights->HighLightPosition({1.9f, 0}, {3, 3.2f});
  EXPECT_EQ(CaptureLayer(), (std::vector<std::pair<int, int>>{{1, 0}, {3, 3}}));
  highlights->HideHighlights();
  EXPECT_TRUE(CaptureLayer().empty());
}

TEST_F(PieceDisplayTest, ALayerWithMissingTilesSkipsThem) {
  auto* highlights = layers.captureTargets->GetComponent<BoardHighlights>();
  // Leaves two kinds of gap: slot 5 remains in the list but its object is gone, and the slots from
  // 10 on no longer exist. Of the ten slots left, nine can light up.
  engine::DestroyImmediate(highlights->_highLightTiles[5].get());
  highlights->_highLightTiles.resize(10);
  BoolGrid all{};
  for (auto& column : all) column.fill(true);
  highlights->HighLightAllowedMoves(all);
  int shown = 0;
  // The handle is tested first because a destroyed tile converts to false and must not be asked
  // for its state.
  for (const auto& tile : highlights->_highLightTiles) shown += tile && tile->activeSelf();
  EXPECT_EQ(shown, 9);
  // With no tiles at all, showing and hiding have nothing to do; the test only requires both calls
  // to return.
  highlights->_highLightTiles.clear();
  highlights->HighLightAllowedMoves(all);
  highlights->HideHighlights();
}

}  // namespace
}  // namespace lastpiece
