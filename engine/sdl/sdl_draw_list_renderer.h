#pragma once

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
  void DrawQuadItem(const DrawQuad& quad);
  void DrawTextItem(const DrawText& text);

  SDL_Renderer* renderer_;
  SdlTextureCache cache_;
};

}  // namespace engine
