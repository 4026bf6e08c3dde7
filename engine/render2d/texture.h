#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gfx/image.h"

namespace engine {

// A picture that sprites cut from. Back ends upload it lazily, keyed by id (unique for the
// process, never 0); the headless back end never uploads.
class Texture {
 public:
  static std::shared_ptr<Texture> FromImage(std::string name, Image image);

  int width() const { return image_.Width(); }
  int height() const { return image_.Height(); }
  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }
  const Image& image() const { return image_; }

 private:
  Texture(std::string name, Image image, uint64_t id)
      : name_(std::move(name)), image_(std::move(image)), id_(id) {}
  std::string name_;
  Image image_;
  uint64_t id_;
};

}  // namespace engine
