#include "engine/render2d/texture.h"

#include <atomic>

namespace engine {

std::shared_ptr<Texture> Texture::FromImage(std::string name, Image image) {
  static std::atomic<uint64_t> nextId{1};
  return std::shared_ptr<Texture>(new Texture(std::move(name), std::move(image), nextId++));
}

}  // namespace engine
