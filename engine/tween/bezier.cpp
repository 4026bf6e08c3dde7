/*
 * Evaluates a cubic curve and finds the point at a given fraction of its length. The constructor
 * samples the curve at equal parameter steps and stores running chord lengths, which AtFraction
 * searches and interpolates.
 */
#include "engine/tween/bezier.h"

#include <algorithm>

namespace engine {

Vec3 CubicBezier::At(float u) const {
  const float v = 1 - u;
  return p0 * (v * v * v) + p1 * (3 * v * v * u) + p2 * (3 * v * u * u) + p3 * (u * u * u);
}

BezierPath::BezierPath(CubicBezier curve, int subdivisions) : curve_(curve) {
  // At least one piece, so AtFraction never divides by zero.
  const int n = std::max(1, subdivisions);
  cumulative_.reserve(n + 1);
  cumulative_.push_back(0);
  Vec3 previous = curve_.p0;
  for (int i = 1; i <= n; ++i) {
    const Vec3 point = curve_.At(static_cast<float>(i) / n);
    cumulative_.push_back(cumulative_.back() + Distance(previous, point));
    previous = point;
  }
}

Vec3 BezierPath::AtFraction(float s) const {
  s = Clamp01(s);
  const int n = static_cast<int>(cumulative_.size()) - 1;
  if (s >= 1) return curve_.p3;
  if (length() <= 0) return curve_.At(s);  // all points together: any parameter will do
  const float target = s * length();
  // First piece whose end lies at or past the target.
  const auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), target);
  const int piece = std::min(n - 1, static_cast<int>(it - cumulative_.begin()) - 1);
  const float start = cumulative_[piece];
  const float span = cumulative_[piece + 1] - start;
  // With pieces of length 1 and 3, s = 0.5 gives target 2, piece 1, within 1/3 and parameter (1 +
  // 1/3) / 2 = 0.667.
  const float within = span > 0 ? (target - start) / span : 0;
  return curve_.At((piece + within) / n);
}

}  // namespace engine
