#pragma once

#include <span>

#include "engine/core/math.h"

namespace engine::sdf {

// Signed distances in pixels: negative inside the shape, positive outside.

// Box centred at the origin with the given half size and corner radius.
float RoundedBox(Vec2 p, Vec2 halfSize, float radius);
// Closed polygon (either winding, may be concave); uses the even-odd rule.
float Polygon(Vec2 p, std::span<const Vec2> vertices);
// Distance to the segment a-b (never negative).
float Segment(Vec2 p, Vec2 a, Vec2 b);

// How much of a pixel whose centre lies at signed distance d the shape covers.
constexpr float Coverage(float d) {
  return Clamp01(0.5f - d);
}

}  // namespace engine::sdf
