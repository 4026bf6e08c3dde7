/*
 * Turns a draw list into SDL calls for one frame: it clears the target, narrows drawing to the
 * viewport and paints the items in list order, with separate paths for quads and text lines.
 * Before that it may find a translucent quad covering the whole viewport and keep it, with all
 * beneath it, in a target texture, so a frame with the same lower items starts from one copy.
 * Textures come from the cache, which is told once per frame that drawing is over. The steps share
 * the renderer's draw colour, blend mode, target and viewport, so their order matters.
 */
#include "engine/sdl/sdl_draw_list_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render2d/texture.h"
#include "engine/sdl/radial_geometry.h"

namespace engine {
namespace {

SDL_Rect ToSdl(const PixelRect& r) {
  return {r.x, r.y, r.width, r.height};
}

// Colour and alpha modulation stay set on a texture after a draw, so users of a shared cached
// texture set both again before copying from it.
void Modulate(SDL_Texture* texture, Color color) {
  const Rgba8 c = Rgba8::From(color);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), cache_(renderer) {}

void SdlDrawListRenderer::Render(const DrawList& list, const PixelRect& viewport) {
  // Done before the screen is touched, because it may switch the render target and change the draw
  // colour and blend mode.
  const std::size_t live = PrepareBackdrop(list, viewport);
  const Rgba8 clear = Rgba8::From(list.clear);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_RenderSetViewport(renderer_, nullptr);
  // An output of 1920x1080 with a viewport of 1440x1080 at x 240 has bars; a viewport equal to the
  // whole output has none, and one clear does the work of two fills.
  const bool bars = viewport != PixelRect{0, 0, outW, outH};
  if (bars) {
    const Rgba8 bar = Rgba8::From(barColor);
    SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
  } else {
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  }
  // SDL clears the whole target whatever the viewport, so with bars this paints the bar colour
  // everywhere and the inside must be covered afterwards.
  SDL_RenderClear(renderer_);
  const SDL_Rect area = ToSdl(viewport);
  SDL_RenderSetViewport(renderer_, &area);
  if (live > 0) {
    // The kept picture covers the whole viewport: a plain copy, no blending.
    SDL_SetTextureBlendMode(backdrop_.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, backdrop_.get(), nullptr, nullptr);
  } else if (bars) {
    // Without blending the clear colour replaces the bar colour, even when its alpha is below 1.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer_, nullptr);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Items before live are already in the copied picture; drawing them again would dim the scene
  // twice. With live 0 the entire list is drawn.
  DrawItems(list, live, list.items.size());
  cache_.EndFrame();
}

std::size_t SdlDrawListRenderer::PrepareBackdrop(const DrawList& list, const PixelRect& viewport) {
  const auto w = static_cast<float>(viewport.width), h = static_cast<float>(viewport.height);
  std::size_t live = 0;
  // Searches from the top for the last covering quad. Item 0 is not considered, as there would be
  // nothing beneath it to keep. Because i is one past the quad, it serves as the count of kept
  // items: a dim at index 2 of five gives 3, leaving items 3 and 4 to draw each frame.
  for (std::size_t i = list.items.size(); i > 1; --i) {
    const auto* q = std::get_if<DrawQuad>(&list.items[i - 1]);
    if (q && !q->texture && q->rotationDeg == 0 && q->radialFill >= 1 && q->color.a < 1 &&
        q->dst.x <= 0 && q->dst.y <= 0 && q->dst.x + q->dst.width >= w &&
        q->dst.y + q->dst.height >= h) {
      live = i;
      break;
    }
  }
  if (live == 0) return 0;
  // The size test comes before std::equal, which reads as many list items as are kept; live is
  // never more than the list holds, so it stays in range.
  const bool same = backdrop_ && backdropArea_ == viewport && backdropClear_ == list.clear &&
                    backdropItems_.size() == live &&
                    std::equal(backdropItems_.begin(), backdropItems_.end(), list.items.begin());
  if (same) return live;
  // The texture depends on the viewport's size but not its position, so a move redraws into the
  // same texture.
  if (!backdrop_ || backdropArea_.width != viewport.width ||
      backdropArea_.height != viewport.height) {
    backdrop_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      viewport.width, viewport.height));
  }
  // Dropping the texture makes the next frame try again instead of taking it for a valid picture,
  // and returning 0 makes Render draw everything directly.
  if (!backdrop_ || SDL_SetRenderTarget(renderer_, backdrop_.get()) != 0) {
    backdrop_.reset();
    return 0;
  }
  const Rgba8 clear = Rgba8::From(list.clear);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // A target texture starts with a viewport of its full size, so the items' viewport-relative
  // coordinates fit it unchanged.
  DrawItems(list, 0, live);
  SDL_SetRenderTarget(renderer_, nullptr);
  // Recorded after the drawing, so the next frame compares against what the texture really holds.
  backdropItems_.assign(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(live));
  backdropClear_ = list.clear;
  backdropArea_ = viewport;
  return live;
}

void SdlDrawListRenderer::DrawItems(const DrawList& list, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    const DrawItem& item = list.items[i];
    if (const auto* q = std::get_if<DrawQuad>(&item)) {
      DrawQuadItem(*q);
    } else if (const auto* t = std::get_if<DrawText>(&item)) {
      DrawTextItem(*t);
    }
  }
}

void SdlDrawListRenderer::DrawQuadItem(const DrawQuad& q) {
  if (q.dst.width <= 0 || q.dst.height <= 0 || q.radialFill <= 0 || q.color.a <= 0) return;
  const SDL_FRect dst{q.dst.x, q.dst.y, q.dst.width, q.dst.height};
  const bool turned = q.rotationDeg != 0;
  if (!q.texture && !turned && q.radialFill >= 1) {
    // A plain upright rectangle: the renderer fills it directly.
    const Rgba8 c = Rgba8::From(q.color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  SDL_Texture* texture = q.texture ? cache_.ForTexture(q.texture) : cache_.White();
  if (texture == nullptr) return;
  DrawQuad quad = q;
  // For an untextured quad the white texture stands in: one pixel, with the source covering all of
  // it.
  int texW = 1, texH = 1;
  if (q.texture) {
    texW = q.texture->width();
    texH = q.texture->height();
  } else {
    quad.src = {0, 0, 1, 1};
  }

  if (quad.radialFill < 1) {
    const std::vector<SDL_Vertex> triangles = RadialFillTriangles(quad, texW, texH);
    Modulate(texture, Color::White());  // the vertices carry the colour
    SDL_RenderGeometry(renderer_, texture, triangles.data(), static_cast<int>(triangles.size()),
                       nullptr, 0);
    return;
  }
  const SDL_Rect src{static_cast<int>(std::lround(quad.src.x)),
                     static_cast<int>(std::lround(quad.src.y)),
                     static_cast<int>(std::lround(quad.src.width)),
                     static_cast<int>(std::lround(quad.src.height))};
  Modulate(texture, quad.color);
  if (!turned && !quad.flipX && !quad.flipY) {
    // A quad 100.4 wide at x 10 with a 100 pixel source is centred at 10.2 and drawn at x 10, 100
    // wide. A difference of a pixel or more in either direction goes to the scaled copy, which
    // keeps fractional positions.
    if (std::fabs(quad.dst.width - static_cast<float>(src.w)) < 1 &&
        std::fabs(quad.dst.height - static_cast<float>(src.h)) < 1) {
      // Made at the size shown: whole pixels keep it a plain copy, never a stretch.
      const SDL_Rect at{static_cast<int>(std::lround(
                            quad.dst.x + (quad.dst.width - static_cast<float>(src.w)) / 2)),
                        static_cast<int>(std::lround(
                            quad.dst.y + (quad.dst.height - static_cast<float>(src.h)) / 2)),
                        src.w, src.h};
      SDL_RenderCopy(renderer_, texture, &src, &at);
      return;
    }
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    return;
  }
  // SDL wants the pivot in pixels from the corner of dst: 0.5, 0.5 on an 80x40 quad becomes 40,
  // 20.
  const SDL_FPoint pivot{quad.pivot.x * quad.dst.width, quad.pivot.y * quad.dst.height};
  const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, quad.rotationDeg, &pivot,
                    static_cast<SDL_RendererFlip>(flip));
}

// Alignment shares out the space the line leaves in its box: a 120 pixel line in a 200 pixel box
// moves right by 0, 40 or 80 for alignment 0, 0.5 or 1. A line wider than its box gets a negative
// offset and sticks out instead of shrinking.
void SdlDrawListRenderer::DrawTextItem(const DrawText& t) {
  if (t.color.a <= 0) return;
  const TextTexture line = cache_.ForText(t);
  if (line.texture == nullptr) return;
  // Whole pixels keep the glyphs sharp.
  const SDL_Rect dst{
      static_cast<int>(
          std::lround(t.dst.x + (t.dst.width - static_cast<float>(line.width)) * t.alignment.x)),
      static_cast<int>(
          std::lround(t.dst.y + (t.dst.height - static_cast<float>(line.height)) * t.alignment.y)),
      line.width, line.height};
  Modulate(line.texture, t.color);
  SDL_RenderCopy(renderer_, line.texture, nullptr, &dst);
}

}  // namespace engine
