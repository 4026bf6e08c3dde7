#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/image.h"

namespace lastpiece {

// A flag simple enough to draw from a few colours: stripes, a centred cross on a field, or a
// diamond with a disc on a field.
struct FlagDesign {
  enum class Kind { Stripes, Cross, Diamond };
  enum class Direction { Horizontal, Vertical };

  Kind kind = Kind::Stripes;
  Direction direction = Direction::Horizontal;  // of the stripes: horizontal ones stack
  std::vector<engine::Color> colors;            // stripes in order; field then mark(s)
  std::vector<float> weights;                   // relative stripe widths, one per colour
};

// The flag at width x height pixels, with a thin dark edge so light flags stand out.
engine::Image DrawFlag(const FlagDesign& design, int width, int height);

}  // namespace lastpiece
