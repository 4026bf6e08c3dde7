/*
 * Splits text at newlines, fills each line with as many words as fit, then places the lines in the
 * box. Placement comes last because the vertical offset depends on the final number of lines.
 */
#include "engine/ui/text_layout.h"

namespace engine {
namespace {

// Lines of one paragraph (no '\n' inside), without placement.
void BreakParagraph(std::string_view para, float boxWidth, bool wrap,
                    const std::function<float(std::string_view)>& measure,
                    std::vector<TextLine>& out) {
  if (!wrap) {
    out.push_back({std::string(para), 0, 0, measure(para)});
    return;
  }
  std::size_t start = 0;  // first character of the current line
  std::size_t end = 0;    // end of the last word that fits on it
  std::size_t pos = 0;
  while (true) {
    const std::size_t wordStart = para.find_first_not_of(' ', pos);
    if (wordStart == std::string_view::npos) break;
    std::size_t wordEnd = para.find(' ', wordStart);
    if (wordEnd == std::string_view::npos) wordEnd = para.size();
    // The check on end lets a first word stay however wide it is. At one unit per character and
    // width 10, "hello big world" breaks after "hello big", and the space at the break is dropped.
    if (end > start && measure(para.substr(start, wordEnd - start)) > boxWidth) {
      const std::string_view line = para.substr(start, end - start);
      out.push_back({std::string(line), 0, 0, measure(line)});
      start = wordStart;
    }
    end = wordEnd;
    pos = wordEnd;
  }
  // A paragraph that is empty or only spaces still yields one empty line, so blank lines keep
  // their height.
  const std::string_view line = para.substr(start, end > start ? end - start : 0);
  out.push_back({std::string(line), 0, 0, measure(line)});
}

}  // namespace

std::vector<TextLine> LayoutText(std::string_view text, float boxWidth, float boxHeight,
                                 float lineHeight, Alignment alignment, bool wrap,
                                 const std::function<float(std::string_view)>& measure) {
  std::vector<TextLine> lines;
  if (text.empty()) return lines;
  std::size_t pos = 0;
  while (true) {
    const std::size_t nl = text.find('\n', pos);
    BreakParagraph(text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos), boxWidth,
                   wrap, measure, lines);
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  const Vec2 align = AlignmentFromTopLeft(alignment);
  // With a box 100 high, three lines of 20 and align.y 0.5, top is 20. A block taller than the box
  // gives a negative top unless align.y is 0.
  const float top = (boxHeight - lineHeight * static_cast<float>(lines.size())) * align.y;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i].x = (boxWidth - lines[i].width) * align.x;
    lines[i].y = top + lineHeight * static_cast<float>(i);
  }
  return lines;
}

}  // namespace engine
