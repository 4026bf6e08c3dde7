#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// One pixel, 8 bits per channel, straight (not premultiplied) alpha.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 From(Color c);
  Color ToColor() const;
};

// A rectangle of whole pixels; x, y is the top-left pixel, rows grow downwards.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
  constexpr bool operator==(const PixelRect&) const = default;
};

// A CPU-side RGBA picture. Row 0 is the top row; pixel (x, y) covers [x, x+1) x [y, y+1), so
// its centre is (x + 0.5, y + 0.5). Reads and writes outside the picture are ignored (reads give
// a transparent pixel) so drawing code can clip by simply going over the edges.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba8 fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgba8 At(int x, int y) const { return Contains(x, y) ? pixels_[Index(x, y)] : Rgba8{}; }
  void Set(int x, int y, Rgba8 pixel) {
    if (Contains(x, y)) pixels_[Index(x, y)] = pixel;
  }
  // Composites one colour over a pixel with an extra coverage factor in 0..1.
  void BlendPixel(int x, int y, Color color, float coverage);

  // Row-major pixels, Width() * Height() of them.
  const std::vector<Rgba8>& Pixels() const { return pixels_; }
  std::vector<Rgba8>& Pixels() { return pixels_; }

  void Fill(Rgba8 pixel);
  // Copies src onto this picture with its top-left at (x, y), replacing what was there.
  void Blit(const Image& src, int x, int y);
  // Composites src "over" this picture with its top-left at (x, y).
  void Composite(const Image& src, int x, int y);
  // Multiplies every pixel by the colour, channel by channel (alpha too).
  void Tint(Color color);
  // The part inside area, clipped to the picture.
  Image SubImage(PixelRect area) const;
  // Smallest rectangle holding every pixel whose alpha exceeds the threshold; empty if none.
  PixelRect InkBounds(std::uint8_t alphaThreshold = 0) const;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
};

// Straight-alpha "over": src on top of dst, src alpha scaled by coverage.
Rgba8 BlendOver(Rgba8 dst, Color src, float coverage);

}  // namespace engine
