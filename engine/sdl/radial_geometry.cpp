/*
 * Turns a radially filled quad into a fan of triangles around its centre. The swept outline is
 * first gathered as points tagged with their angle past the start, then sorted, and each
 * neighbouring pair forms a triangle with the centre. Rotation, flips and texture coordinates are
 * applied per vertex at the end.
 */
#include "engine/sdl/radial_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/gfx/image.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180;

// Where the ray from the centre at `deg` (clockwise from 12 o'clock, y down) leaves a box of
// the given half size.
Vec2 EdgePoint(float deg, float halfW, float halfH) {
  const float dx = std::sin(deg * kDegToRad), dy = -std::cos(deg * kDegToRad);
  // The nearer side ends the ray: at 45 degrees in a half size of 50 by 100, t is about 70.7 and
  // the point is (50, -50). A side almost parallel to the ray is left out to avoid dividing by
  // nearly zero.
  float t = std::numeric_limits<float>::infinity();
  if (std::abs(dx) > 1e-6f) t = std::min(t, halfW / std::abs(dx));
  if (std::abs(dy) > 1e-6f) t = std::min(t, halfH / std::abs(dy));
  return {dx * t, dy * t};
}

float Wrap360(float deg) {
  // fmod keeps the sign, so -90 stays -90 and becomes 270 below.
  const float r = std::fmod(deg, 360.0f);
  return r < 0 ? r + 360 : r;
}

}  // namespace

std::vector<SDL_Vertex> RadialFillTriangles(const DrawQuad& q, int textureWidth,
                                            int textureHeight) {
  if (q.radialFill <= 0 || q.dst.width <= 0 || q.dst.height <= 0 || textureWidth <= 0 ||
      textureHeight <= 0) {
    return {};
  }
  const float sweep = std::min(q.radialFill, 1.0f) * 360;
  const float halfW = q.dst.width / 2, halfH = q.dst.height / 2;

  // The outline of the swept part, relative to the quad's centre: the start edge point, the
  // corners passed on the way round, the end edge point.
  std::vector<std::pair<float, Vec2>> outline;  // (degrees past the start, point)
  outline.push_back({0, EdgePoint(q.radialStartDeg, halfW, halfH)});
  for (const Vec2 corner :
       {Vec2{halfW, -halfH}, Vec2{halfW, halfH}, Vec2{-halfW, halfH}, Vec2{-halfW, -halfH}}) {
    const float deg = std::atan2(corner.x, -corner.y) / kDegToRad;
    const float past = Wrap360(deg - q.radialStartDeg);
    // A quarter fill of a square from 0 degrees passes just the corner at 45, which gives two
    // triangles. A corner exactly at the start or end is left out, as an edge point already stands
    // there.
    if (past > 0 && past < sweep) outline.push_back({past, corner});
  }
  outline.push_back({sweep, EdgePoint(q.radialStartDeg + sweep, halfW, halfH)});
  // The corners are listed from the top right, which need not come first: for a square starting at
  // 90 degrees it lies 315 past the start.
  std::sort(outline.begin(), outline.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  const float pivotX = q.dst.x + q.pivot.x * q.dst.width;
  const float pivotY = q.dst.y + q.pivot.y * q.dst.height;
  const float c = std::cos(q.rotationDeg * kDegToRad), s = std::sin(q.rotationDeg * kDegToRad);
  const Rgba8 rgba = Rgba8::From(q.color);
  const SDL_Color colour{rgba.r, rgba.g, rgba.b, rgba.a};
  const auto vertex = [&](Vec2 fromCentre) {
    const float x = q.dst.x + halfW + fromCentre.x, y = q.dst.y + halfH + fromCentre.y;
    // Texture coordinates come from the unrotated position, so the picture turns with the quad.
    float fu = (x - q.dst.x) / q.dst.width, fv = (y - q.dst.y) / q.dst.height;
    if (q.flipX) fu = 1 - fu;
    if (q.flipY) fv = 1 - fv;
    const float ux = x - pivotX, uy = y - pivotY;
    SDL_Vertex v;
    v.position = {pivotX + c * ux - s * uy, pivotY + s * ux + c * uy};
    v.color = colour;
    v.tex_coord = {(q.src.x + fu * q.src.width) / static_cast<float>(textureWidth),
                   (q.src.y + fv * q.src.height) / static_cast<float>(textureHeight)};
    return v;
  };

  std::vector<SDL_Vertex> triangles;
  triangles.reserve((outline.size() - 1) * 3);
  const SDL_Vertex centre = vertex({0, 0});
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
    triangles.push_back(centre);
    triangles.push_back(vertex(outline[i].second));
    triangles.push_back(vertex(outline[i + 1].second));
  }
  return triangles;
}

}  // namespace engine
