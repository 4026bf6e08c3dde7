#include <sstream>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/game_ui/contrast.h"
#include "screens/game_ui_widgets.h"

namespace lastpiece::testing {
namespace {

using engine::Color;
using engine::GameObject;

// The colour a picture shows at a screen point: its tint times its sprite's pixel there.
Color PictureColourAt(const engine::UIImage& image, engine::Vec2 point) {
  Color colour = image.color;
  if (!image.sprite || !image.sprite->texture) return colour;
  const engine::Image& pixels = image.sprite->texture->image();
  const engine::Rect r = image.rectTransform()->WorldRect();
  if (pixels.IsEmpty() || r.width <= 0 || r.height <= 0) return colour;
  // Screen y grows upwards, picture rows downwards.
  const int x = static_cast<int>((point.x - r.x) / r.width * static_cast<float>(pixels.Width()));
  const int y =
      static_cast<int>((1 - (point.y - r.y) / r.height) * static_cast<float>(pixels.Height()));
  const Color pixel = pixels.At(x, y).ToColor();
  return {colour.r * pixel.r, colour.g * pixel.g, colour.b * pixel.b, colour.a * pixel.a};
}

// What is drawn under the middle of a label: the shown pictures before it that hold that point
// (its earlier siblings, its parent, the parent's earlier siblings and so on up), laid over the
// screens' background from the farthest up.
Color BackgroundOf(const engine::UIText& label) {
  const engine::Vec2 middle = label.rectTransform()->WorldRect().Center();
  std::vector<Color> layers;  // nearest first
  const auto add = [&](const GameObject& go) {
    const auto* image = go.GetComponent<engine::UIImage>();
    if (!image || !image->rectTransform()->WorldRect().Contains(middle)) return false;
    layers.push_back(PictureColourAt(*image, middle));
    return layers.back().a >= 0.99f;
  };
  const GameObject* child = label.gameObject();
  bool opaque = false;
  for (const GameObject* parent = child->parent(); parent && !opaque;
       child = parent, parent = parent->parent()) {
    const std::vector<GameObject*>& siblings = parent->children();
    for (auto it = std::find(siblings.rbegin(), siblings.rend(), child) + 1;
         it != siblings.rend() && !opaque; ++it) {
      if ((*it)->activeSelf()) opaque = add(**it);
    }
    if (!opaque) opaque = add(*parent);
  }
  Color shown = ui_look::kBackground;
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    shown = {engine::Lerp(shown.r, it->r, it->a), engine::Lerp(shown.g, it->g, it->a),
             engine::Lerp(shown.b, it->b, it->a), 1};
  }
  return shown;
}

class TextsContrastTest : public E2eTest {
 protected:
  // Every label with a text in the world, in windows not yet open too, keeps 4.5:1 against
  // what is drawn under it; returns how many were measured.
  static int ExpectEveryTextReadable() {
    int labels = 0;
    for (engine::UIText* label : EveryInWorld<engine::UIText>()) {
      if (label->text.empty()) continue;
      ++labels;
      const Color background = BackgroundOf(*label);
      std::ostringstream where;
      where << label->gameObject()->parent()->name() << "/" << label->gameObject()->name() << " \""
            << label->text << "\" on " << background.r << "," << background.g << ","
            << background.b;
      EXPECT_GE(Contrast(label->color, background), 4.5f) << where.str();
    }
    return labels;
  }
};

TEST_F(TextsContrastTest, EveryTextOfTheGameScreenKeepsFourAndAHalfToOne) {
  ASSERT_TRUE(Launch({Difficult::Easy, 0}));
  EXPECT_GE(ExpectEveryTextReadable(), 20);
}

// The pages, the menu, every window (the language window with its buttons filled in) and a
// puzzle list.
TEST_F(TextsContrastTest, EveryTextOfTheStartScreenKeepsFourAndAHalfToOne) {
  ASSERT_TRUE(LaunchToStart());
  ASSERT_TRUE(MakeTheStartScreensLaterParts());
  EXPECT_GE(ExpectEveryTextReadable(), 60);
}

TEST_F(TextsContrastTest, TheIntrosTextsKeepFourAndAHalfToOne) {
  Boot(std::nullopt, Start::ReturningPlayer, "");
  ASSERT_TRUE(RunUntil([] { return ShownObject("Quote") != nullptr; }, 5));
  runtime->Seconds(0.5f);
  EXPECT_GE(ExpectEveryTextReadable(), 2);
}

}  // namespace
}  // namespace lastpiece::testing
