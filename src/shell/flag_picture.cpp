/*
 * Paints a flag design into a new image by blending pixels. DrawFlag picks one painter by kind,
 * and each painter lays the field first and its marks over it, or fills stripe after stripe. The
 * translucent edge goes on last, so it darkens whatever colours lie beneath.
 */
#include "shell/flag_picture.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/gfx/shapes.h"

namespace lastpiece {
namespace {

const engine::Color kEdge = {0, 0, 0, 0.35f};

// Rounds both edges rather than the size, so neighbours that share an edge leave no gap and no
// overlap: three equal stripes over 20 pixels cover 0-7, 7-13 and 13-20.
void FillRect(engine::Image& image, float x, float y, float w, float h, engine::Color color) {
  const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
  const int x1 = static_cast<int>(std::lround(x + w)), y1 = static_cast<int>(std::lround(y + h));
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) image.BlendPixel(px, py, color, 1);
  }
}

void DrawStripes(engine::Image& image, const FlagDesign& design) {
  const std::size_t n = design.colors.size();
  std::vector<float> weights = design.weights;
  // Missing weights count as 1 and surplus ones are dropped. Three colours with the single weight
  // 2 become 2, 1, 1, which over 40 pixels gives 20, 10 and 10.
  weights.resize(n, 1);
  const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
  // Also catches a design without colours, and keeps the division below away from zero.
  if (total <= 0) return;
  const bool vertical = design.direction == FlagDesign::Direction::Vertical;
  const float length = static_cast<float>(vertical ? image.Width() : image.Height());
  float at = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float span = length * weights[i] / total;
    if (vertical) {
      FillRect(image, at, 0, span, static_cast<float>(image.Height()), design.colors[i]);
    } else {
      FillRect(image, 0, at, static_cast<float>(image.Width()), span, design.colors[i]);
    }
    at += span;
  }
}

void DrawCross(engine::Image& image, const FlagDesign& design) {
  if (design.colors.size() < 2) return;
  const auto w = static_cast<float>(image.Width()), h = static_cast<float>(image.Height());
  // Both arms take their thickness from the height, so they match on a wide flag: at 60 x 40 the
  // bar is 8, filling rows 16-24 and columns 26-34.
  const float bar = h / 5;
  FillRect(image, 0, 0, w, h, design.colors[0]);
  FillRect(image, 0, (h - bar) / 2, w, bar, design.colors[1]);
  FillRect(image, (w - bar) / 2, 0, bar, h, design.colors[1]);
}

void DrawDiamond(engine::Image& image, const FlagDesign& design) {
  if (design.colors.size() < 2) return;
  const auto w = static_cast<float>(image.Width()), h = static_cast<float>(image.Height());
  FillRect(image, 0, 0, w, h, design.colors[0]);
  const float cx = w / 2, cy = h / 2, halfW = w * 0.42f, halfH = h * 0.38f;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      // Distance to the edge in pixels along x, so the edge is antialiased over one pixel.
      const float d =
          (std::abs(x + 0.5f - cx) / halfW + std::abs(y + 0.5f - cy) / halfH - 1) * halfW * 0.7f;
      // Negative d lies inside the diamond: -0.5 or less covers the pixel fully, 0 covers half,
      // 0.5 or more leaves the field.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage > 0) image.BlendPixel(x, y, design.colors[1], coverage);
    }
  }
  if (design.colors.size() > 2) engine::FillCircle(image, {cx, cy}, h * 0.2f, design.colors[2]);
}

void DrawEdge(engine::Image& image) {
  const int w = image.Width(), h = image.Height();
  for (int x = 0; x < w; ++x) {
    image.BlendPixel(x, 0, kEdge, 1);
    image.BlendPixel(x, h - 1, kEdge, 1);
  }
  // The rows above already include the corners; blending those again would make them darker than
  // the rest of the edge.
  for (int y = 1; y + 1 < h; ++y) {
    image.BlendPixel(0, y, kEdge, 1);
    image.BlendPixel(w - 1, y, kEdge, 1);
  }
}

}  // namespace

engine::Image DrawFlag(const FlagDesign& design, int width, int height) {
  engine::Image image(std::max(width, 1), std::max(height, 1));
  switch (design.kind) {
    case FlagDesign::Kind::Stripes:
      DrawStripes(image, design);
      break;
    case FlagDesign::Kind::Cross:
      DrawCross(image, design);
      break;
    case FlagDesign::Kind::Diamond:
      DrawDiamond(image, design);
      break;
  }
  DrawEdge(image);
  return image;
}

}  // namespace lastpiece
