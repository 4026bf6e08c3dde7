#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/render2d/draw_list.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui_test {
namespace {

// Ten units per byte, so widths are easy to follow.
float Fixed(std::string_view s) {
  return 10.0f * static_cast<float>(s.size());
}

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& l : lines) out.push_back(l.text);
  return out;
}

TEST(TextLayout, WrapsAtSpacesToFitTheWidth) {
  const struct {
    const char* text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 130, true, {"one two three"}},
      {"one two three", 129, true, {"one two", "three"}},
      {"one two three", 70, true, {"one two", "three"}},
      {"one two three", 69, true, {"one", "two", "three"}},
      {"one two three", 10, true, {"one", "two", "three"}},  // words wider than the box
      {"one two three", 10, false, {"one two three"}},
      {"one\ntwo three", 500, true, {"one", "two three"}},
      {"a\n\nb", 500, true, {"a", "", "b"}},
      {"  indented", 500, true, {"  indented"}},
      {"", 500, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SCOPED_TRACE(c.width);
    EXPECT_EQ(Texts(LayoutText(c.text, c.width, 100, 20, Alignment::UpperLeft, c.wrap, Fixed)),
              c.lines);
  }
}

TEST(TextLayout, MultiByteCharactersStayWhole) {
  // "ção" is five bytes; the break falls at the space only.
  const auto lines = LayoutText("ação ção", 60, 100, 20, Alignment::UpperLeft, true, Fixed);
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"ação", "ção"}));
}

TEST(TextLayout, NineAlignmentsPlaceTheLines) {
  // Box 200 x 100; two lines of widths 70 ("one two") and 50 ("three"), 20 high each.
  const struct {
    Alignment alignment;
    float x0, x1, y0;
  } cases[] = {
      {Alignment::UpperLeft, 0, 0, 0},       {Alignment::UpperCenter, 65, 75, 0},
      {Alignment::UpperRight, 130, 150, 0},  {Alignment::MiddleLeft, 0, 0, 30},
      {Alignment::MiddleCenter, 65, 75, 30}, {Alignment::MiddleRight, 130, 150, 30},
      {Alignment::LowerLeft, 0, 0, 60},      {Alignment::LowerCenter, 65, 75, 60},
      {Alignment::LowerRight, 130, 150, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const auto lines = LayoutText("one two\nthree", 200, 100, 20, c.alignment, true, Fixed);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (TextLine{"one two", c.x0, c.y0, 70}));
    EXPECT_EQ(lines[1], (TextLine{"three", c.x1, c.y0 + 20, 50}));
  }
}

class UITextTest : public UiTest {
 protected:
  UITextTest() : UiTest(540, 960) {}  // scale 0.5: text is measured at its drawn size
};

TEST_F(UITextTest, LabelWrapsWithTheGameFontAndDrawsOneRunPerLine) {
  RectTransform* rt = Element("Label", {400, 400});
  auto* label = rt->gameObject()->AddComponent<UIText>();
  label->text = "EASY #4";
  label->fontSize = 60;
  label->color = {0, 0, 1, 1};
  label->alignment = Alignment::MiddleCenter;
  ASSERT_EQ(label->Lines().size(), 1u);
  const float oneLine = label->Lines()[0].width;
  EXPECT_GT(oneLine, 100);
  EXPECT_LT(oneLine, 400);
  EXPECT_GT(label->lineHeight(), 60);

  label->text = "EASY #4 EASY #4 EASY #4";  // wider than the box: it wraps
  EXPECT_GE(label->Lines().size(), 2u);

  label->text = "first\nsecond";
  label->bold = true;
  runtime_.Frame();
  const DrawList& list = LastDrawList();
  ASSERT_EQ(list.items.size(), 2u);
  const auto& first = std::get<DrawText>(list.items[0]);
  const auto& second = std::get<DrawText>(list.items[1]);
  EXPECT_EQ(first.text, "first");
  EXPECT_EQ(second.text, "second");
  EXPECT_FLOAT_EQ(first.fontSize, 30);  // canvas units times the scale
  EXPECT_TRUE(first.bold);
  EXPECT_EQ(first.color, label->color);
  EXPECT_EQ(first.alignment, Vec2(0.5f, 0.5f));
  // The label box is 200 x 200 pixels at (170, 380) from the top-left; the two lines are
  // centred in it, one under the other.
  EXPECT_FLOAT_EQ(first.dst.x, 170);
  EXPECT_FLOAT_EQ(first.dst.width, 200);
  EXPECT_NEAR(first.dst.y + first.dst.height, second.dst.y, 1e-3f);
  EXPECT_NEAR((first.dst.y + second.dst.y + second.dst.height) / 2, 480, 1e-3f);
}

}  // namespace
}  // namespace engine::ui_test
