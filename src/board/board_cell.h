#pragma once

#include <array>

#include "engine/core/math.h"

namespace lastpiece {

// The board is always 4 by 4 cells.
constexpr int kBoardSize = 4;

// A 4x4 array indexed [x][y]: x the column from the left, y the row from the top.
template <class T>
using Grid = std::array<std::array<T, kBoardSize>, kBoardSize>;

// A move pattern; value-initialised it is all false.
using BoolGrid = Grid<bool>;

constexpr bool IsOnBoard(int x, int y) {
  return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize;
}

// The cell of a world position: (x / t, -y / t), each rounded to the nearest whole number with
// halves going to the even one. Returned as floats holding whole numbers; callers truncate.
engine::Vec2 CellOfPosition(engine::Vec2 position, float tileSize);

// The centre of a cell: the top-left cell's centre is the origin, rows grow downward.
engine::Vec3 CellCentre(int x, int y, float tileSize);

// A truncated cell part that is safe to compare: non-finite or huge parts give -1 (off board).
int CellIndex(float cellPart);

}  // namespace lastpiece
