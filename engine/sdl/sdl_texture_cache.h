#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;
struct DrawText;

struct SdlTextureDeleter {
  void operator()(SDL_Texture* texture) const;
};
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

// A rendered line of text: white glyphs over transparency, coloured when drawn.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// The renderer's copies of engine textures (uploaded on first use, keyed by texture id) and of
// rendered text lines (keyed by text, pixel size and face; colour is applied when drawing, so a
// fading label keeps its texture). Entries go when their texture is gone or a text line has not
// been drawn for a while.
class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer* renderer);
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // Null (logged once per texture) when the upload fails.
  SDL_Texture* ForTexture(const std::shared_ptr<Texture>& texture);
  // A 1x1 white texture for plain colour quads.
  SDL_Texture* White();
  // Empty (null texture) for an empty text, a size below one pixel or a missing font.
  TextTexture ForText(const DrawText& text);

  // Call once per drawn frame: drops what is no longer needed.
  void EndFrame();

  std::size_t textureCount() const { return textures_.size(); }
  std::size_t textCount() const { return texts_.size(); }

 private:
  struct TextureEntry {
    std::weak_ptr<Texture> source;
    SdlTexturePtr texture;  // null when the upload failed
  };
  struct TextEntry {
    SdlTexturePtr texture;
    int width = 0;
    int height = 0;
    std::uint64_t lastFrame = 0;
  };
  using TextKey = std::tuple<std::string, int, bool>;  // text, pixel size, bold

  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, TextureEntry> textures_;
  std::map<TextKey, TextEntry> texts_;
  SdlTexturePtr white_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
