#pragma once

#include <cstddef>
#include <vector>

#include "engine/gfx/image.h"
#include "engine/render2d/draw_list.h"
#include "engine/sdl/sdl_texture_cache.h"

struct SDL_Renderer;

namespace engine {

// Draws the engine's draw lists with an SDL renderer: bars in barColor around the viewport, the
// list's clear colour inside it, then quads (rotation, flips, colour modulation, radial fill,
// alpha blending) and text lines in order.
class SdlDrawListRenderer {
 public:
  explicit SdlDrawListRenderer(SDL_Renderer* renderer);

  Color barColor = Color::Black();

  // Leaves the viewport set on the renderer.
  void Render(const DrawList& list, const PixelRect& viewport);

  const SdlTextureCache& cache() const { return cache_; }

 private:
  void DrawItems(const DrawList& list, std::size_t begin, std::size_t end);
  void DrawQuadItem(const DrawQuad& quad);
  void DrawTextItem(const DrawText& text);
  // Where the items drawn each frame begin: after the last full-screen dim, whose picture (the
  // dim and all below it) is kept in a texture while those items stay the same. 0 when the list
  // has no dim or the texture cannot be made.
  std::size_t PrepareBackdrop(const DrawList& list, const PixelRect& viewport);

  SDL_Renderer* renderer_;
  SdlTextureCache cache_;
  SdlTexturePtr backdrop_;
  std::vector<DrawItem> backdropItems_;  // what backdrop_ shows, the dim last
  Color backdropClear_;
  PixelRect backdropArea_;
};

}  // namespace engine
