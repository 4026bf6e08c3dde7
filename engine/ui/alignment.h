#pragma once

#include "engine/core/math.h"

namespace engine {

// Where content sits inside a rectangle: text in its label, cells in their grid.
enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0, 0.5 or 1 along each axis, measured from the left and from the TOP edge.
constexpr Vec2 AlignmentFromTopLeft(Alignment a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
