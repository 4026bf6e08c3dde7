#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/alignment.h"

namespace engine {

// One laid-out line; x and y are its top-left corner measured from the box's top-left corner
// (y grows downwards), all in the units of the measure function.
struct TextLine {
  std::string text;
  float x = 0;
  float y = 0;
  float width = 0;
  bool operator==(const TextLine&) const = default;
};

// Breaks UTF-8 text into lines inside a box of the given size: at each '\n' and, when wrap is
// set, at spaces so that lines fit the width (a single word wider than the box keeps a line
// of its own). The block of lines is placed by the alignment; it may spill over the box.
std::vector<TextLine> LayoutText(std::string_view text, float boxWidth, float boxHeight,
                                 float lineHeight, Alignment alignment, bool wrap,
                                 const std::function<float(std::string_view)>& measure);

}  // namespace engine
