/*
 * Converts colours between float and byte channels and does the pixel work of Image: filling,
 * blending, copying, tinting, cropping and finding ink. Blending runs in floats and returns to
 * bytes through one rounding helper, which also clamps channels that are out of range. Blit and
 * Composite clip their loops to the overlap of both pictures first, then index the pixels
 * unchecked; SubImage is built on Blit.
 */
#include "engine/gfx/image.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

Rgba8 Rgba8::From(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color Rgba8::ToColor() const {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Rgba8 BlendOver(Rgba8 dst, Color src, float coverage) {
  const float sa = Clamp01(src.a) * Clamp01(coverage);
  // Also keeps oa above 0 for the division below.
  if (sa <= 0.0f) return dst;
  const float da = dst.a / 255.0f;
  const float keep = da * (1.0f - sa);
  const float oa = sa + keep;
  const auto channel = [&](float s, std::uint8_t d) {
    return ToByte((Clamp01(s) * sa + (d / 255.0f) * keep) / oa);
  };
  return {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), ToByte(oa)};
}

// Negative sizes count as 0. pixels_ is sized from the clamped members, which needs width_ and
// height_ declared before it in the class.
Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void Image::BlendPixel(int x, int y, Color color, float coverage) {
  if (!Contains(x, y)) return;
  Rgba8& p = pixels_[Index(x, y)];
  p = BlendOver(p, color, coverage);
}

void Image::Fill(Rgba8 pixel) {
  std::fill(pixels_.begin(), pixels_.end(), pixel);
}

void Image::Blit(const Image& src, int x, int y) {
  // With x = -3 the loop starts at px = 0 and reads source column 3.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + src.width_), y1 = std::min(height_, y + src.height_);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px)
      pixels_[Index(px, py)] = src.pixels_[src.Index(px - x, py - y)];
  }
}

void Image::Composite(const Image& src, int x, int y) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + src.width_), y1 = std::min(height_, y + src.height_);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const Rgba8 s = src.pixels_[src.Index(px - x, py - y)];
      if (s.a == 0) continue;
      Rgba8& d = pixels_[Index(px, py)];
      d = s.a == 255 ? s : BlendOver(d, s.ToColor(), 1.0f);
    }
  }
}

void Image::Tint(Color color) {
  // A byte has 256 values: a table per channel gives the same result as scaling every pixel,
  // at a fraction of the cost on large pictures.
  using Table = std::array<std::uint8_t, 256>;
  const auto table = [](float f) {
    Table t{};
    for (int v = 0; v < 256; ++v) t[static_cast<std::size_t>(v)] = ToByte(v / 255.0f * f);
    return t;
  };
  const Table r = table(color.r), g = table(color.g), b = table(color.b), a = table(color.a);
  for (Rgba8& p : pixels_) p = {r[p.r], g[p.g], b[p.b], a[p.a]};
}

Image Image::SubImage(PixelRect area) const {
  const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
  const int x1 = std::min(width_, area.x + area.width);
  const int y1 = std::min(height_, area.y + area.height);
  Image out(x1 - x0, y1 - y0);
  // Shifting the whole picture by (-x0, -y0) puts the area's corner at (0, 0), and Blit clips the
  // rest. An area wholly outside gives a size of 0 or less, hence an empty image.
  out.Blit(*this, -x0, -y0);
  return out;
}

PixelRect Image::InkBounds(std::uint8_t alphaThreshold) const {
  // The limits start inverted, so the first ink pixel sets all four.
  int minX = width_, minY = height_, maxX = -1, maxY = -1;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (pixels_[Index(x, y)].a <= alphaThreshold) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace engine
