/*
 * Holds a picture's pixels, or makes them on demand from a source. A texture from a source keeps
 * its design size and hands out separate textures, each with its own id, for the scales it is
 * shown at; those can drop their pixels and make them again too.
 */
#include "engine/render2d/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

// Sizes kept per source texture: the window's and one more (a picture shown at two sizes, or
// the size before a resize while the new one settles).
constexpr std::size_t kKeptSizes = 2;

uint64_t NextId() {
  static std::atomic<uint64_t> nextId{1};
  return nextId++;
}

}  // namespace

Texture::Texture(std::string name, Image image, uint64_t id)
    : name_(std::move(name)),
      width_(image.Width()),
      height_(image.Height()),
      image_(std::move(image)),
      id_(id) {}

std::shared_ptr<Texture> Texture::FromImage(std::string name, Image image) {
  return std::shared_ptr<Texture>(new Texture(std::move(name), std::move(image), NextId()));
}

std::shared_ptr<Texture> Texture::FromSource(std::string name, int designWidth, int designHeight,
                                             std::shared_ptr<const PictureSource> source) {
  std::shared_ptr<Texture> texture(new Texture(std::move(name), Image(), NextId()));
  texture->width_ = designWidth;
  texture->height_ = designHeight;
  texture->source_ = std::move(source);
  return texture;
}

const Image& Texture::image() const {
  // A texture that ShownAt made comes back at its own scale, a design-size one at scale 1.
  if (source_ && image_.IsEmpty()) image_ = source_->Render(remakeScale_ > 0 ? remakeScale_ : 1);
  return image_;
}

void Texture::ReleasePixels() {
  if (source_) image_ = Image();
}

std::shared_ptr<Texture> Texture::ShownAt(float scale) {
  // A picture ShownAt made is already the size shown.
  if (!source_ || remakeScale_ > 0 || !(scale > 0)) return shared_from_this();
  // Sizes are compared in whole pixels, so nearby scales share one texture: a width of 100 gives
  // 50 at both 0.5 and 0.502.
  const int w = static_cast<int>(std::lround(static_cast<float>(width_) * scale));
  const int h = static_cast<int>(std::lround(static_cast<float>(height_) * scale));
  if (w == width_ && h == height_) return shared_from_this();
  const auto it = std::find_if(shown_.begin(), shown_.end(), [w, h](const Shown& shown) {
    return shown.width == w && shown.height == h;
  });
  if (it != shown_.end()) return it->texture;
  // Drops the one made earliest, even if it was used since; callers still holding it keep it
  // alive.
  if (shown_.size() == kKeptSizes) shown_.erase(shown_.begin());
  std::shared_ptr<Texture> made = FromImage(name_, source_->Render(scale));
  // With a source the pixels can be released; the scale set next says how to remake them and stops
  // ShownAt from scaling this texture again.
  made->source_ = source_;
  made->remakeScale_ = scale;
  shown_.push_back({w, h, std::move(made)});
  return shown_.back().texture;
}

}  // namespace engine
