#include "engine/ui/grid_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui_test {
namespace {

struct AlignCase {
  Alignment alignment;
  Vec2 first;  // top-left of the first cell from the grid's top-left (y down)
};

// Grid 500 x 400, cells 100 x 100, spacing 10, padding l10 r20 t30 b40; five cells in rows of
// three use 320 x 210, leaving 150 x 120 to share out.
TEST(GridLayoutCells, NineAlignmentsPlaceTheBlock) {
  const AlignCase cases[] = {
      {Alignment::UpperLeft, {10, 30}},    {Alignment::UpperCenter, {85, 30}},
      {Alignment::UpperRight, {160, 30}},  {Alignment::MiddleLeft, {10, 90}},
      {Alignment::MiddleCenter, {85, 90}}, {Alignment::MiddleRight, {160, 90}},
      {Alignment::LowerLeft, {10, 150}},   {Alignment::LowerCenter, {85, 150}},
      {Alignment::LowerRight, {160, 150}},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    GridLayout grid;  // the cell maths needs no object
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    grid.padding = {10, 20, 30, 40};
    grid.constraint = GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = c.alignment;
    const std::vector<Vec2> cells = grid.CellOffsets({500, 400}, 5);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0], c.first);
    // Row-major: the fourth cell starts the second row.
    EXPECT_EQ(cells[1], c.first + Vec2(110, 0));
    EXPECT_EQ(cells[2], c.first + Vec2(220, 0));
    EXPECT_EQ(cells[3], c.first + Vec2(0, 110));
    EXPECT_EQ(cells[4], c.first + Vec2(110, 110));
  }
}

TEST(GridLayoutCells, ColumnCount) {
  GridLayout grid;
  grid.cellSize = {283, 284};
  grid.spacing = {50, 50};
  EXPECT_EQ(grid.ColumnsFor(1000, 20), 3);  // (1000 + 50) / 333
  EXPECT_EQ(grid.ColumnsFor(1000, 2), 2);   // never more than the cells
  EXPECT_EQ(grid.ColumnsFor(100, 5), 1);    // at least one
  grid.spacing = {0, 0};
  EXPECT_EQ(grid.ColumnsFor(1132, 20), 4);  // exactly four cells wide
  grid.constraint = GridLayout::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  EXPECT_EQ(grid.ColumnsFor(5000, 20), 2);
  EXPECT_TRUE(grid.CellOffsets({500, 500}, 0).empty());
}

TEST(GridLayoutCells, PartialRowIsAlignedAsAWhole) {
  GridLayout grid;
  grid.cellSize = {100, 100};
  grid.constraint = GridLayout::Constraint::FixedColumnCount;
  grid.constraintCount = 4;
  grid.childAlignment = Alignment::UpperCenter;
  // Two cells in a grid of four columns use 200 of 400: they are centred.
  const std::vector<Vec2> cells = grid.CellOffsets({400, 400}, 2);
  EXPECT_EQ(cells[0], Vec2(100, 0));
  EXPECT_EQ(cells[1], Vec2(200, 0));
}

using GridLayoutTest = UiTest;

TEST_F(GridLayoutTest, PlacesActiveChildrenInSiblingOrder) {
  RectTransform* panel = Element("Panel", {300, 300});
  auto* grid = panel->gameObject()->AddComponent<GridLayout>();
  grid->cellSize = {100, 50};
  grid->constraint = GridLayout::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) {
    cells.push_back(Element(panel->gameObject(), "Cell", {10, 10}, {999, 999}));
  }
  cells[1]->gameObject()->SetActive(false);  // skipped: the others close up
  cells[0]->SetPivot({0, 0});                // any pivot lands the cell in place
  grid->Relayout();
  // Panel's top-left corner is at screen (390, 1110).
  ExpectRectNear(cells[0]->WorldRect(), {390, 1060, 100, 50});
  ExpectRectNear(cells[2]->WorldRect(), {490, 1060, 100, 50});
  ExpectRectNear(cells[3]->WorldRect(), {590, 1060, 100, 50});
  ExpectRectNear(cells[4]->WorldRect(), {390, 1010, 100, 50});
}

TEST_F(GridLayoutTest, LaidOutByTheFrameWithoutBeingAsked) {
  RectTransform* panel = Element("Panel", {300, 300});
  panel->gameObject()->AddComponent<GridLayout>()->cellSize = {100, 100};
  RectTransform* cell = Element(panel->gameObject(), "Cell", {10, 10});
  runtime_.Frame();
  ExpectRectNear(cell->WorldRect(), {390, 1010, 100, 100});
}

}  // namespace
}  // namespace engine::ui_test
