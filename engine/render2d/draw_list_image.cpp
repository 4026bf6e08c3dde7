/*
 * Rasterises a DrawList on the CPU, item by item, over an image filled with the clear colour. For
 * a quad it finds the bounds of the rotated corners, then maps each pixel centre inside them back
 * to the unrotated rectangle, which leaves no gaps at any angle. Samples are held within the
 * source rectangle and tinted before blending. Text is first rendered to an image of its own and
 * then composited.
 */
#include "engine/render2d/draw_list_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/gfx/font_library.h"
#include "engine/render2d/texture.h"

namespace engine {

namespace {

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color TexelClamped(const Image& img, const Rect& src, int x, int y) {
  const int x0 = static_cast<int>(std::floor(src.x));
  const int y0 = static_cast<int>(std::floor(src.y));
  // The last texel the rectangle touches: x 10 and width 4 allow 10 to 13. The max keeps the range
  // valid for an empty rectangle, since std::clamp needs its low bound not above its high one.
  const int x1 = std::max(x0, static_cast<int>(std::ceil(src.x + src.width)) - 1);
  const int y1 = std::max(y0, static_cast<int>(std::ceil(src.y + src.height)) - 1);
  return img.At(std::clamp(x, x0, x1), std::clamp(y, y0, y1)).ToColor();
}

// (sx, sy) in texture pixels; samples stay inside the source rectangle.
Color Sample(const Image& img, const Rect& src, float sx, float sy, TextureFilter filter) {
  if (filter == TextureFilter::Nearest) {
    return TexelClamped(img, src, static_cast<int>(std::floor(sx)),
                        static_cast<int>(std::floor(sy)));
  }
  // Texel centres lie at half coordinates: sx 3.5 gives texel 3 alone, and sx 4 mixes texels 3 and
  // 4 equally.
  const float fx = sx - 0.5f, fy = sy - 0.5f;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  // Straight alpha: weight colours by their alpha so transparent texels do not darken edges.
  float r = 0, g = 0, b = 0, a = 0;
  const float weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
  for (int k = 0; k < 4; ++k) {
    // Bit 0 of k steps in x and bit 1 in y, matching the order of the weights.
    const Color c = TexelClamped(img, src, ix + (k & 1), iy + (k >> 1));
    const float wa = weights[k] * c.a;
    r += c.r * wa;
    g += c.g * wa;
    b += c.b * wa;
    a += wa;
  }
  if (a <= 0) return Color::Clear();
  // Dividing by the summed alpha undoes the weighting and gives straight colour again.
  return {r / a, g / a, b / a, a};
}

bool InsideRadialFill(const DrawQuad& q, float u, float v) {
  if (q.radialFill >= 1) return true;
  if (q.radialFill <= 0) return false;
  const float dx = u - (q.dst.x + q.dst.width / 2);
  const float dy = v - (q.dst.y + q.dst.height / 2);
  // Degrees clockwise from 12 o'clock on a y-down screen.
  float angle = std::atan2(dx, -dy) * 180 / std::numbers::pi_v<float>;
  // Adding two turns keeps the fmod result from going negative for start angles up to 540. With
  // start 0, 9 o'clock is -90 and becomes 270, so a fill of 0.8 (288 degrees) shows it and 0.5
  // (180) does not.
  angle = std::fmod(angle - q.radialStartDeg + 720.0f, 360.0f);
  return angle <= q.radialFill * 360;
}

void DrawQuadOnto(Image& out, const DrawQuad& q, TextureFilter filter) {
  if (q.dst.width <= 0 || q.dst.height <= 0) return;
  const float px = q.dst.x + q.pivot.x * q.dst.width;
  const float py = q.dst.y + q.pivot.y * q.dst.height;
  const float rad = q.rotationDeg * std::numbers::pi_v<float> / 180;
  const float c = std::cos(rad), s = std::sin(rad);
  // Rotated corners give the pixels to visit.
  float minX = px, maxX = px, minY = py, maxY = py;
  for (int k = 0; k < 4; ++k) {
    const float ux = q.dst.x + ((k & 1) ? q.dst.width : 0) - px;
    const float uy = q.dst.y + ((k >> 1) ? q.dst.height : 0) - py;
    const float x = px + c * ux - s * uy, y = py + s * ux + c * uy;
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // Clipping to the image here keeps the loops in range; a quad wholly outside gets an empty
  // range.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int x1 = std::min(out.Width(), static_cast<int>(std::ceil(maxX)));
  const int y1 = std::min(out.Height(), static_cast<int>(std::ceil(maxY)));
  const Image* tex = q.texture ? &q.texture->image() : nullptr;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Pixel centre back into the unrotated quad.
      const float qx = static_cast<float>(x) + 0.5f - px, qy = static_cast<float>(y) + 0.5f - py;
      // The inverse rotation, so the sine terms have the opposite signs to those for the corners.
      const float u = px + c * qx + s * qy, v = py - s * qx + c * qy;
      float fu = (u - q.dst.x) / q.dst.width, fv = (v - q.dst.y) / q.dst.height;
      // Half-open, so a pixel centre on the edge shared by two unrotated quads belongs to one of
      // them.
      if (fu < 0 || fu >= 1 || fv < 0 || fv >= 1) continue;
      if (!InsideRadialFill(q, u, v)) continue;
      // Flipped after the bounds and radial tests, so only the picture is mirrored and the radial
      // sweep stays clockwise.
      if (q.flipX) fu = 1 - fu;
      if (q.flipY) fv = 1 - fv;
      Color color = q.color;
      if (tex) {
        color = Multiply(
            Sample(*tex, q.src, q.src.x + fu * q.src.width, q.src.y + fv * q.src.height, filter),
            q.color);
      }
      if (color.a > 0) out.BlendPixel(x, y, color, 1);
    }
  }
}

void DrawTextOnto(Image& out, const DrawText& t, FontLibrary& font) {
  const Image line = font.RenderText(t.text, static_cast<int>(std::lround(t.fontSize)), t.color);
  if (line.IsEmpty()) return;
  // Alignment shares out the spare room: a 40 pixel line in a box 100 wide starts at 0, 30 or 60
  // for 0, 0.5 or 1. A line wider than the box overhangs it.
  const int x = static_cast<int>(
      std::lround(t.dst.x + (t.dst.width - static_cast<float>(line.Width())) * t.alignment.x));
  const int y = static_cast<int>(
      std::lround(t.dst.y + (t.dst.height - static_cast<float>(line.Height())) * t.alignment.y));
  out.Composite(line, x, y);
  if (t.bold) out.Composite(line, x + 1, y);  // a second pass one pixel over thickens strokes
}

}  // namespace

Image RenderDrawListToImage(const DrawList& list, int width, int height, TextureFilter filter) {
  Image out(width, height, Rgba8::From(list.clear));
  std::optional<FontLibrary> font;
  bool fontTried = false;
  for (const DrawItem& item : list.items) {
    if (const auto* q = std::get_if<DrawQuad>(&item)) {
      DrawQuadOnto(out, *q, filter);
    } else if (const auto* t = std::get_if<DrawText>(&item)) {
      // Opened at the first text item and tried once, so a list without text needs no font and a
      // failed open is not repeated; text is then skipped while quads still draw.
      if (!fontTried) {
        fontTried = true;
        font = FontLibrary::Open(FontLibrary::DefaultFontPath());
      }
      if (font) DrawTextOnto(out, *t, *font);
    }
  }
  return out;
}

}  // namespace engine
