/*
 * Draws antialiased panels, circles, rings, stars, arrows and check marks into an Image. Each
 * drawing function supplies a bounding box and a signed distance, and Paint turns the distance at
 * each pixel centre in the box into coverage and blends the colour with it. The box has to enclose
 * the shape, since pixels beyond it are not visited.
 */
#include "engine/gfx/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/gfx/signed_distance.h"

namespace engine {
namespace {

struct Bounds {
  float minX, minY, maxX, maxY;
};

// Colours every pixel near bounds by the coverage of distance(pixel centre).
template <typename Distance, typename Shade>
void Paint(Image& image, Bounds b, Distance distance, Shade shade) {
  // Coverage is above 0 up to half a pixel outside the edge, so the box grows by one pixel: minX
  // 4.3 starts at column 3. Clamping to the image spares the loops any pixels outside it.
  const int x0 = std::max(0, static_cast<int>(std::floor(b.minX)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(b.minY)) - 1);
  const int x1 = std::min(image.Width(), static_cast<int>(std::ceil(b.maxX)) + 1);
  const int y1 = std::min(image.Height(), static_cast<int>(std::ceil(b.maxY)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      const float coverage = sdf::Coverage(distance(p));
      if (coverage > 0) image.BlendPixel(x, y, shade(p), coverage);
    }
  }
}

template <typename Distance>
void PaintSolid(Image& image, Bounds b, Color color, Distance distance) {
  Paint(image, b, distance, [color](Vec2) { return color; });
}

// Straight-alpha mix of two colours, weighting each by its own alpha.
Color MixByAlpha(Color a, Color b, float t) {
  // Weighting by alpha keeps a clear colour from tinting the mix: a at alpha 0 and b opaque, with
  // t = 0.5, give b's own colour at alpha 0.5.
  const float wa = a.a * (1 - t), wb = b.a * t;
  const float alpha = wa + wb;
  if (alpha <= 0) return Color::Clear();
  return {(a.r * wa + b.r * wb) / alpha, (a.g * wa + b.g * wb) / alpha,
          (a.b * wa + b.b * wb) / alpha, alpha};
}

Bounds AroundPoint(Vec2 c, float r) {
  return {c.x - r, c.y - r, c.x + r, c.y + r};
}

Bounds AroundPoints(std::span<const Vec2> points, float margin) {
  // An inverted box that the first point replaces. The callers pass at least four points, so the
  // infinities do not reach Paint's casts to int.
  Bounds b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (Vec2 p : points) {
    b = {std::min(b.minX, p.x), std::min(b.minY, p.y), std::max(b.maxX, p.x),
         std::max(b.maxY, p.y)};
  }
  return {b.minX - margin, b.minY - margin, b.maxX + margin, b.maxY + margin};
}

}  // namespace

void DrawPanel(Image& image, PixelRect area, const PanelStyle& style) {
  if (area.IsEmpty()) return;
  const Vec2 half{area.width / 2.0f, area.height / 2.0f};
  const Vec2 centre{area.x + half.x, area.y + half.y};
  // Capped at half the shorter side so that innerHalf cannot go negative: a 10 x 40 panel has a
  // border of at most 5.
  const float border = std::clamp(style.borderWidth, 0.0f, std::min(half.x, half.y));
  const Vec2 innerHalf{half.x - border, half.y - border};
  // Keeps the inner and outer corner arcs concentric: radius 8 with border 3 leaves 5.
  const float innerRadius = std::max(0.0f, style.cornerRadius - border);
  const Bounds bounds{static_cast<float>(area.x), static_cast<float>(area.y),
                      static_cast<float>(area.x + area.width),
                      static_cast<float>(area.y + area.height)};
  Paint(
      image, bounds, [&](Vec2 p) { return sdf::RoundedBox(p - centre, half, style.cornerRadius); },
      [&](Vec2 p) {
        // Without a border the inner box equals the outer one, and mixing would let the border
        // colour into the edge pixels.
        if (border <= 0) return style.fill;
        // 1 in the fill, 0 in the border, and a blend along the line where they meet.
        const float inner = sdf::Coverage(sdf::RoundedBox(p - centre, innerHalf, innerRadius));
        return MixByAlpha(style.border, style.fill, inner);
      });
}

void FillCircle(Image& image, Vec2 centre, float radius, Color color) {
  PaintSolid(image, AroundPoint(centre, radius), color,
             [&](Vec2 p) { return Distance(p, centre) - radius; });
}

void DrawRing(Image& image, Vec2 centre, float outerRadius, float thickness, Color color) {
  const float half = thickness / 2;
  const float middle = outerRadius - half;
  // Distance from the ring's middle circle, less half its thickness. With outerRadius 10 and
  // thickness 4 the middle is 8, so a point 9 from the centre gives 1 - 2 = -1, inside.
  PaintSolid(image, AroundPoint(centre, outerRadius), color,
             [&](Vec2 p) { return std::abs(Distance(p, centre) - middle) - half; });
}

void FillStar(Image& image, const StarShape& star, Color color) {
  // One point would give a polygon without area, and zero would divide by zero in step.
  if (star.points < 2) return;
  std::vector<Vec2> corners;
  const int count = star.points * 2;
  const float step = std::numbers::pi_v<float> / star.points;
  // Angle 0 points to +x; with y growing downwards, 90 degrees less points straight up.
  const float start = (star.rotationDegrees - 90.0f) * std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < count; ++i) {
    // Outer and inner corners alternate: five points give ten corners, 36 degrees apart.
    const float r = i % 2 == 0 ? star.outerRadius : star.innerRadius;
    const float angle = start + step * i;
    corners.push_back(star.centre + Vec2{std::cos(angle), std::sin(angle)} * r);
  }
  PaintSolid(image, AroundPoints(corners, 1), color,
             [&](Vec2 p) { return sdf::Polygon(p, corners); });
}

void FillArrow(Image& image, const ArrowShape& arrow, Color color) {
  // A head longer than the arrow puts the neck at the tail: length 10 with headLength 14 leaves no
  // shaft, only a head 10 long.
  const float neck = arrow.tail.x + std::max(0.0f, arrow.length - arrow.headLength);
  const float tip = arrow.tail.x + arrow.length;
  const float y = arrow.tail.y, shaft = arrow.shaftWidth / 2, head = arrow.headWidth / 2;
  const std::array<Vec2, 7> corners{{{arrow.tail.x, y - shaft},
                                     {neck, y - shaft},
                                     {neck, y - head},
                                     {tip, y},
                                     {neck, y + head},
                                     {neck, y + shaft},
                                     {arrow.tail.x, y + shaft}}};
  PaintSolid(image, AroundPoints(corners, 1), color,
             [&](Vec2 p) { return sdf::Polygon(p, corners); });
}

void DrawCheckMark(Image& image, const CheckMarkShape& check, Color color) {
  const float s = check.size, half = check.strokeWidth / 2;
  // The short stroke goes down to the right, the long one up to the top-right corner; the
  // ends sit half a stroke inside the box so the round caps stay within it.
  const float inset = std::min(half / s, 0.5f);
  // Offsets are fractions of the size. With size 20 and strokeWidth 4, inset is 0.1, so a lies 8
  // left of the centre and its cap reaches 10, the box's edge.
  const Vec2 a = check.centre + Vec2{-0.5f + inset, 0.05f} * s;
  const Vec2 b = check.centre + Vec2{-0.15f, 0.5f - inset} * s;
  const Vec2 c = check.centre + Vec2{0.5f - inset, -0.5f + inset} * s;
  // Taking the smaller distance joins the strokes into one shape, so a translucent colour is not
  // blended twice at the bend.
  PaintSolid(image, AroundPoint(check.centre, s / 2 + 1), color,
             [&](Vec2 p) { return std::min(sdf::Segment(p, a, b), sdf::Segment(p, b, c)) - half; });
}

}  // namespace engine
