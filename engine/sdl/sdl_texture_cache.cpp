/*
 * Makes SDL textures on first request and hands them out as raw pointers that the cache goes on
 * owning. Engine textures are watched through weak pointers and text lines are stamped with the
 * current frame on each use; EndFrame evicts by both and then advances the counter. A returned
 * pointer should therefore not be kept past EndFrame.
 */
#include "engine/sdl/sdl_texture_cache.h"

#include <SDL.h>

#include <cmath>

#include "engine/gfx/image.h"
#include "engine/log/log.h"
#include "engine/render2d/draw_list.h"
#include "engine/render2d/texture.h"
#include "engine/ui/ui_fonts.h"

namespace engine {
namespace {

// A text line not drawn for this many frames gives its texture back.
constexpr std::uint64_t kTextKeepFrames = 120;

// The pitch assumes tightly packed rows. When the pixel copy fails, the owning pointer frees the
// new texture on return.
SdlTexturePtr Upload(SDL_Renderer* renderer, const Image& image, SDL_ScaleMode scale) {
  SdlTexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, image.Width(), image.Height()));
  if (!texture) return nullptr;
  if (SDL_UpdateTexture(texture.get(), nullptr, image.Pixels().data(),
                        image.Width() * static_cast<int>(sizeof(Rgba8))) != 0) {
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), scale);
  return texture;
}

}  // namespace

void SdlTextureDeleter::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SDL_Texture* SdlTextureCache::ForTexture(const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  auto it = textures_.find(texture->id());
  if (it == textures_.end()) {
    TextureEntry entry{texture, nullptr};
    if (!texture->image().IsEmpty()) {
      entry.texture = Upload(renderer_, texture->image(), SDL_ScaleModeLinear);
      // The renderer keeps its own copy of the pixels.
      if (entry.texture) texture->ReleasePixels();
    }
    // The entry is stored even without a texture, so later calls find it and neither retry nor log
    // again.
    if (!entry.texture) {
      Log::Error("cannot upload texture " + texture->name() + ": " + SDL_GetError());
    }
    it = textures_.emplace(texture->id(), std::move(entry)).first;
  }
  return it->second.texture.get();
}

SDL_Texture* SdlTextureCache::White() {
  if (!white_) white_ = Upload(renderer_, Image(1, 1, {255, 255, 255, 255}), SDL_ScaleModeNearest);
  return white_.get();
}

TextTexture SdlTextureCache::ForText(const DrawText& text) {
  // Sizes are rounded before they become part of the key, so 15.6 and 16.2 share one 16 pixel
  // line.
  const int px = static_cast<int>(std::lround(text.fontSize));
  if (text.text.empty() || px < 1) return {};
  TextKey key{text.text, px, text.bold};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    FontLibrary* font = UIFont(text.bold);
    if (!font) return {};
    const Image line = font->RenderText(text.text, px, Color::White());
    TextEntry entry;
    // An empty image still gets an entry, with a null texture, so the font is not asked again each
    // frame. A missing font returned earlier without one and is looked up again next time.
    if (!line.IsEmpty()) {
      entry.texture = Upload(renderer_, line, SDL_ScaleModeNearest);
      entry.width = line.Width();
      entry.height = line.Height();
    }
    it = texts_.emplace(std::move(key), std::move(entry)).first;
  }
  it->second.lastFrame = frame_;
  return {it->second.texture.get(), it->second.width, it->second.height};
}

void SdlTextureCache::EndFrame() {
  std::erase_if(textures_, [](const auto& item) { return item.second.source.expired(); });
  std::erase_if(texts_, [this](const auto& item) {
    // A line last used in frame 10 survives the end of frame 130, where the difference is 120, and
    // goes at the end of frame 131.
    return frame_ - item.second.lastFrame > kTextKeepFrames;
  });
  ++frame_;
}

}  // namespace engine
