#pragma once

#include <string>
#include <vector>

#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

// A UTF-8 label laid out inside the rectangle in the game font. fontSize is in canvas units.
class UIText final : public Graphic {
 public:
  UIText() : Graphic(false) {}

  std::string text;
  float fontSize = 32;
  Alignment alignment = Alignment::UpperLeft;
  bool bold = false;
  bool wordWrap = true;

  // The lines as drawn, in canvas units from the rectangle's top-left corner (y down).
  const std::vector<TextLine>& Lines() const;
  float lineHeight() const;

  void AppendTo(DrawList& list, float groupAlpha, float screenHeight) const override;

 private:
  float PixelsPerUnit() const;  // the label's scale on screen
  struct Key {
    std::string text;
    float fontSize, ppu, width, height;
    Alignment alignment;
    bool bold, wordWrap;
  };
  mutable Key cachedKey_{};
  mutable bool cached_ = false;
  mutable std::vector<TextLine> lines_;
  mutable float lineHeight_ = 0;
};

}  // namespace engine
