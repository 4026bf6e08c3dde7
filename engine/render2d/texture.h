#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/image.h"
#include "engine/render2d/picture_source.h"

namespace engine {

// A picture that sprites cut from. Back ends upload it lazily, keyed by id (unique for the
// process, never 0); the headless back end never uploads.
//
// A texture made from a PictureSource measures its design size (sprite rects and pixels per
// unit are in design pixels) and makes its pixels only when asked: ShownAt gives a texture made
// at the scale it is shown at, image() the design-size pixels.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  static std::shared_ptr<Texture> FromImage(std::string name, Image image);
  static std::shared_ptr<Texture> FromSource(std::string name, int designWidth, int designHeight,
                                             std::shared_ptr<const PictureSource> source);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }
  const Image& image() const;
  bool madeFromSource() const { return source_ != nullptr; }
  // Gives the pixels back when they can be made again (a picture from a source, or one that
  // ShownAt made): a back end that keeps its own copy calls it after uploading. image() makes
  // them again when next asked. Pixels that cannot be made again stay.
  void ReleasePixels();

  // The texture to draw when one design pixel shows as `scale` screen pixels: this one for a
  // plain image, else the source's picture at that scale (made once per size; the last few
  // sizes are kept, so a resize makes them again).
  std::shared_ptr<Texture> ShownAt(float scale);

 private:
  Texture(std::string name, Image image, uint64_t id);
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  mutable Image image_;
  uint64_t id_;
  std::shared_ptr<const PictureSource> source_;
  float remakeScale_ = 0;  // > 0 for a picture ShownAt made: source_ at this scale
  struct Shown {
    int width = 0;  // the size asked for; the pixels may differ by a rounding
    int height = 0;
    std::shared_ptr<Texture> texture;
  };
  std::vector<Shown> shown_;  // most recently made last
};

}  // namespace engine
