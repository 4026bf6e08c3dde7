#include "engine/gfx/silhouette.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr std::uint8_t kInsideAlpha = 128;

// Stands for "no shape on this line": far beyond any picture, yet exact in double arithmetic.
constexpr double kFar = 1e12;

// Squared distance transform of one line (Felzenszwalb and Huttenlocher): out[q] becomes
// min over p of (q - p)^2 + f[p], the lower envelope of one parabola per pixel.
void DistanceLine(const std::vector<double>& f, std::vector<double>& out, std::vector<int>& v,
                  std::vector<double>& z) {
  const int n = static_cast<int>(f.size());
  const auto meet = [&](int q, int p) {
    return ((f[q] + 1.0 * q * q) - (f[p] + 1.0 * p * p)) / (2.0 * (q - p));
  };
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<double>::infinity();
  z[1] = std::numeric_limits<double>::infinity();
  for (int q = 1; q < n; ++q) {
    double s = meet(q, v[k]);
    while (s <= z[k]) s = meet(q, v[--k]);
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<double>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    out[q] = 1.0 * (q - v[k]) * (q - v[k]) + f[v[k]];
  }
}

// Euclidean distance from each pixel centre to the nearest pixel whose alpha is at least half.
std::vector<float> DistanceToShape(const Image& image) {
  const int w = image.Width(), h = image.Height();
  std::vector<double> grid(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      grid[static_cast<std::size_t>(y) * w + x] = image.At(x, y).a >= kInsideAlpha ? 0.0 : kFar;
    }
  }
  const int n = std::max(w, h);
  std::vector<double> f(n), out(n), z(n + 1);
  std::vector<int> v(n);
  f.resize(h);
  out.resize(h);
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[y] = grid[static_cast<std::size_t>(y) * w + x];
    DistanceLine(f, out, v, z);
    for (int y = 0; y < h; ++y) grid[static_cast<std::size_t>(y) * w + x] = out[y];
  }
  f.resize(w);
  out.resize(w);
  std::vector<float> distance(grid.size());
  for (int y = 0; y < h; ++y) {
    std::copy_n(grid.begin() + static_cast<std::ptrdiff_t>(y) * w, w, f.begin());
    DistanceLine(f, out, v, z);
    for (int x = 0; x < w; ++x) {
      distance[static_cast<std::size_t>(y) * w + x] = static_cast<float>(std::sqrt(out[x]));
    }
  }
  return distance;
}

// Alpha of the source at a point between pixel centres, transparent beyond the edges.
float SampleAlpha(const Image& image, float x, float y) {
  const float fx = x - 0.5f, fy = y - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  const auto a = [&](int px, int py) { return image.At(px, py).a / 255.0f; };
  return Lerp(Lerp(a(x0, y0), a(x0 + 1, y0), tx), Lerp(a(x0, y0 + 1), a(x0 + 1, y0 + 1), tx), ty);
}

// Separable Gaussian blur of a w x h alpha plane; the kernel reaches radius pixels (3 sigma).
void Blur(std::vector<float>& plane, int w, int h, float radius) {
  const int reach = static_cast<int>(std::ceil(radius));
  if (reach <= 0) return;
  const float sigma = radius / 3.0f;
  std::vector<float> kernel(static_cast<std::size_t>(2 * reach + 1));
  float sum = 0;
  for (int i = -reach; i <= reach; ++i) {
    sum += kernel[i + reach] = std::exp(-(i * i) / (2 * sigma * sigma));
  }
  for (float& k : kernel) k /= sum;
  std::vector<float> tmp(plane.size());
  const auto pass = [&](const std::vector<float>& in, std::vector<float>& out, int stepX,
                        int stepY) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        float acc = 0;
        for (int i = -reach; i <= reach; ++i) {
          const int sx = x + i * stepX, sy = y + i * stepY;
          if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
          acc += kernel[i + reach] * in[static_cast<std::size_t>(sy) * w + sx];
        }
        out[static_cast<std::size_t>(y) * w + x] = acc;
      }
    }
  };
  pass(plane, tmp, 1, 0);
  pass(tmp, plane, 0, 1);
}

}  // namespace

Image DeriveOutline(const Image& source, float thicknessPx, Color color) {
  Image out(source.Width(), source.Height());
  if (source.IsEmpty() || thicknessPx <= 0) return out;
  const std::vector<float> distance = DistanceToShape(source);
  const Rgba8 ink = Rgba8::From(color);
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      // The shape's edge lies about half a pixel short of the nearest inside pixel centre.
      const float d = distance[static_cast<std::size_t>(y) * out.Width() + x];
      const float ring = Clamp01(thicknessPx + 1.0f - d) * (1.0f - source.At(x, y).a / 255.0f);
      const auto alpha = static_cast<std::uint8_t>(ink.a * ring + 0.5f);
      if (alpha > 0) out.Set(x, y, {ink.r, ink.g, ink.b, alpha});
    }
  }
  return out;
}

Image DeriveShadow(const Image& source, Vec2 offset, float blurPx, Color color) {
  const int w = source.Width(), h = source.Height();
  Image out(w, h);
  if (source.IsEmpty()) return out;
  std::vector<float> plane(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      plane[static_cast<std::size_t>(y) * w + x] =
          SampleAlpha(source, x + 0.5f - offset.x, y + 0.5f - offset.y);
    }
  }
  Blur(plane, w, h, std::max(0.0f, blurPx));
  const Rgba8 ink = Rgba8::From(color);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float a = Clamp01(plane[static_cast<std::size_t>(y) * w + x]) * ink.a;
      const auto alpha = static_cast<std::uint8_t>(a + 0.5f);
      if (alpha > 0) out.Set(x, y, {ink.r, ink.g, ink.b, alpha});
    }
  }
  return out;
}

}  // namespace engine
