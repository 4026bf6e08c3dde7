#include "engine/ui/ui_text.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render2d/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fonts.h"

namespace engine {

float UIText::PixelsPerUnit() const {
  const float s = std::fabs(transform().lossyScale().y);
  return s > 0 ? s : 1;
}

const std::vector<TextLine>& UIText::Lines() const {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  const float ppu = PixelsPerUnit();
  const Key& k = cachedKey_;
  // Compared in place: copying the text for the comparison would allocate every frame.
  if (cached_ && k.text == text && k.fontSize == fontSize && k.ppu == ppu && k.width == r.width &&
      k.height == r.height && k.alignment == alignment && k.bold == bold &&
      k.wordWrap == wordWrap) {
    return lines_;
  }
  Key key{text, fontSize, ppu, r.width, r.height, alignment, bold, wordWrap};
  // Measured at the size it is drawn in pixels, then brought back to canvas units.
  const int px = static_cast<int>(std::lround(fontSize * ppu));
  FontLibrary* font = UIFont(bold);
  const auto measure = [font, px, ppu](std::string_view s) {
    return font ? static_cast<float>(font->MeasureText(s, px).width) / ppu : 0.0f;
  };
  lineHeight_ = font ? static_cast<float>(font->MeasureText("", px).height) / ppu : fontSize;
  lines_ = LayoutText(text, r.width, r.height, lineHeight_, alignment, wordWrap, measure);
  cachedKey_ = std::move(key);
  cached_ = true;
  return lines_;
}

float UIText::lineHeight() const {
  Lines();
  return lineHeight_;
}

void UIText::AppendTo(DrawList& list, float groupAlpha, float screenHeight) const {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  const Color drawn = DrawnColor(groupAlpha);
  if (drawn.a <= 0) return;
  const Rect r = rt->rect();
  const float ppu = PixelsPerUnit();
  const float alignX = AlignmentFromTopLeft(alignment).x;
  for (const TextLine& line : Lines()) {
    if (line.text.empty()) continue;
    // The whole width of the label, so the back end aligns the line with its own metrics.
    const Rect local{r.x, r.y + r.height - line.y - lineHeight_, r.width, lineHeight_};
    DrawText item;
    item.text = TakeDrawString();
    item.text.assign(line.text);
    item.dst = ToScreen(*rt, local, screenHeight).dst;
    item.fontSize = fontSize * ppu;
    item.color = drawn;
    item.alignment = {alignX, 0.5f};
    item.bold = bold;
    list.items.push_back(std::move(item));
  }
}

}  // namespace engine
