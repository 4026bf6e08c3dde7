/*
 * Arranges child rectangles in a grid measured from its top-left corner. ColumnsFor settles the
 * column count, CellOffsets turns it into cell corners with y growing downwards, and Relayout
 * applies these to the children, flipping y for the anchored positions.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

int GridLayout::ColumnsFor(float width, int count) const {
  int columns = constraintCount;
  if (constraint == Constraint::Flexible) {
    const float inner = width - static_cast<float>(padding.left + padding.right);
    const float step = cellSize.x + spacing.x;
    // The last column needs no spacing after it, so one spacing is added to the width: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small term keeps such an exact fit
    // from rounding down to 2.
    columns = step > 0 ? static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)) : count;
  }
  // No more columns than cells, so a single short row is aligned by its own width; at least one,
  // because CellOffsets divides by the result.
  return std::max(1, std::min(columns, std::max(count, 1)));
}

std::vector<Vec2> GridLayout::CellOffsets(Vec2 gridSize, int count) const {
  std::vector<Vec2> offsets;
  if (count <= 0) return offsets;
  const int columns = ColumnsFor(gridSize.x, count);
  // Rounds up: 7 cells in 3 columns give 9 / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  const Vec2 used{
      static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
      static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
  const Vec2 surplus{gridSize.x - static_cast<float>(padding.left + padding.right) - used.x,
                     gridSize.y - static_cast<float>(padding.top + padding.bottom) - used.y};
  const Vec2 align = AlignmentFromTopLeft(childAlignment);
  const Vec2 start{static_cast<float>(padding.left) + surplus.x * align.x,
                   static_cast<float>(padding.top) + surplus.y * align.y};
  offsets.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int col = i % columns, row = i / columns;
    offsets.push_back({start.x + static_cast<float>(col) * (cellSize.x + spacing.x),
                       start.y + static_cast<float>(row) * (cellSize.y + spacing.y)});
  }
  return offsets;
}

void GridLayout::Relayout() {
  const RectTransform* own = GetComponent<RectTransform>();
  if (!own) return;
  std::vector<RectTransform*> cells;
  for (GameObject* child : gameObject()->children()) {
    // Skipped children take no cell, so later siblings close the gap.
    if (!child->activeSelf() || child->destroyed()) continue;
    if (RectTransform* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
  }
  const Rect r = own->rect();
  const std::vector<Vec2> offsets =
      CellOffsets({r.width, r.height}, static_cast<int>(cells.size()));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    RectTransform* cell = cells[i];
    const Vec2 pivot = cell->pivot();
    cell->SetAnchors({0, 1}, {0, 1});
    cell->SetSizeDelta(cellSize);
    // Moves from the cell's corner to its pivot: offset (110, 0), cell 100x100 and a centred pivot
    // give (160, -50).
    cell->SetAnchoredPosition(
        {offsets[i].x + pivot.x * cellSize.x, -(offsets[i].y + (1 - pivot.y) * cellSize.y)});
  }
}

}  // namespace engine
