#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/alignment.h"

namespace engine {

struct Padding {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// Places the active children that have a RectTransform in cells, row by row from the top-left,
// in sibling order. The children are sized to the cell and anchored to the grid's top-left
// corner. Laid out by the UI each frame before drawing and hit testing, or now by Relayout.
class GridLayout final : public Behaviour {
 public:
  enum class Constraint { Flexible, FixedColumnCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;  // columns, with FixedColumnCount

  void Relayout();

  // Columns used for `count` cells in a grid `width` units wide (at least one).
  int ColumnsFor(float width, int count) const;
  // Top-left corner of each cell, measured from the grid's top-left corner (y down).
  std::vector<Vec2> CellOffsets(Vec2 gridSize, int count) const;
};

}  // namespace engine
