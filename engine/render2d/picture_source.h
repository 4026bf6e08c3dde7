#pragma once

#include <functional>
#include <utility>

#include "engine/gfx/image.h"

namespace engine {

// Makes a picture's pixels for the scale it is shown at, so a picture is drawn pixel for pixel
// instead of being stretched. Its design size is what it measures at scale 1.
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // About design size times scale; the pixels may differ from that by a rounding.
  virtual Image Render(float scale) const = 0;
};

// A source from a function of the scale.
class PictureFunction : public PictureSource {
 public:
  explicit PictureFunction(std::function<Image(float scale)> render) : render_(std::move(render)) {}
  Image Render(float scale) const override { return render_(scale); }

 private:
  std::function<Image(float scale)> render_;
};

}  // namespace engine
