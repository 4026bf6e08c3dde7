#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace lastpiece::testing {

// Relative luminance of an sRGB colour, as the WCAG contrast measure defines it.
inline float Luminance(engine::Color c) {
  const auto channel = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

inline float Contrast(engine::Color a, engine::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace lastpiece::testing
