#include "board/board_cell.h"

#include <cmath>

namespace lastpiece {
namespace {

// Rounds to the nearest whole number, halves to the even neighbour, whatever the FPU mode.
double RoundHalfToEven(double v) {
  const double floor = std::floor(v);
  const double rest = v - floor;
  if (rest < 0.5) return floor;
  if (rest > 0.5) return floor + 1;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

float CellPart(float quotient) {
  return static_cast<float>(RoundHalfToEven(static_cast<double>(quotient)));
}

}  // namespace

engine::Vec2 CellOfPosition(engine::Vec2 position, float tileSize) {
  // The quotients are single precision on purpose: the rounding sees exactly what a float holds.
  const float qx = position.x / tileSize;
  const float qy = -position.y / tileSize;
  return {CellPart(qx), CellPart(qy)};
}

engine::Vec3 CellCentre(int x, int y, float tileSize) {
  return {static_cast<float>(x) * tileSize, -static_cast<float>(y) * tileSize, 0};
}

int CellIndex(float cellPart) {
  constexpr float kLimit = 1e6f;
  if (!std::isfinite(cellPart) || std::fabs(cellPart) > kLimit) return -1;
  return static_cast<int>(cellPart);
}

}  // namespace lastpiece
