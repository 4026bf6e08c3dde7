#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// B(u) = (1-u)^3 p0 + 3(1-u)^2 u p1 + 3(1-u) u^2 p2 + u^3 p3.
struct CubicBezier {
  Vec3 p0, p1, p2, p3;
  Vec3 At(float u) const;
};

// Walks a curve at constant speed: the length is measured over `subdivisions` straight pieces
// and a fraction of it is mapped back to the curve parameter through them.
class BezierPath {
 public:
  explicit BezierPath(CubicBezier curve, int subdivisions = 10);
  float length() const { return cumulative_.back(); }
  // s = 0 is p0 and s = 1 is p3; s is clamped to 0..1.
  Vec3 AtFraction(float s) const;

 private:
  CubicBezier curve_;
  std::vector<float> cumulative_;  // length up to each piece's end; [0] = 0
};

}  // namespace engine
