/*
 * Measures how far a point lies from a rounded box, a polygon or a segment. The last two project
 * the point onto an edge, clamp to its ends and measure what is left.
 */
#include "engine/gfx/signed_distance.h"

#include <algorithm>
#include <cmath>

namespace engine::sdf {
namespace {

float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

}  // namespace

float RoundedBox(Vec2 p, Vec2 halfSize, float radius) {
  const float r = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
  // abs folds the four corners into one. With half size 10 x 10, r = 4 and p = (13, 0), q is (7,
  // -6) and the result 7 - 4 = 3.
  const Vec2 q{std::abs(p.x) - halfSize.x + r, std::abs(p.y) - halfSize.y + r};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Polygon(Vec2 p, std::span<const Vec2> v) {
  if (v.empty()) return INFINITY;
  float best = Dot(p - v[0], p - v[0]);
  bool inside = false;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vec2 e = v[j] - v[i];
    const Vec2 w = p - v[i];
    const float len2 = Dot(e, e);
    // Repeated corners make an edge of zero length, which is treated as a point instead of
    // dividing by 0.
    const float t = len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 b = w - e * t;
    best = std::min(best, Dot(b, b));
    // Crossing test of a ray toward +x against this edge.
    const bool up = p.y >= v[i].y, below = p.y<v[j].y, left = e.x * w.y> e.y * w.x;
    // Comparing with >= at one end and < at the other counts a corner once where the outline
    // crosses the ray.
    if ((up && below && left) || (!up && !below && !left)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(best);
}

float Segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float len2 = Dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).Length();
}

}  // namespace engine::sdf
