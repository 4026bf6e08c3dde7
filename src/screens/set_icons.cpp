/*
 * Draws the badge of each difficulty set in code and hands it out as a sprite to the sets that
 * have no icon. The number of stars decides the layout and the star size, and positions scale with
 * the requested size.
 */
#include "screens/set_icons.h"

#include <string>

#include "engine/gfx/shapes.h"
#include "engine/render2d/sprite.h"
#include "engine/render2d/texture.h"
#include "puzzle/puzzle_content.h"
#include "screens/game_content.h"

namespace lastpiece {
namespace {

constexpr int kIconSizePx = 96;

engine::Color SetColor(Difficult difficult) {
  const engine::Color expert = engine::Color::FromRgb8(0xD0, 0x5F, 0x6E);
  // The Expert colour is passed as the fourth value and again as the last argument; the shared
  // constant keeps the two alike.
  return ForDifficult(
      difficult,
      {engine::Color::FromRgb8(0x5F, 0xB8, 0x7E), engine::Color::FromRgb8(0x55, 0x9D, 0xDB),
       engine::Color::FromRgb8(0xE8, 0x9A, 0x3C), expert},
      expert);
}

int StarCount(Difficult difficult) {
  return ForDifficult(difficult, {1, 2, 3, 4}, 4);
}

}  // namespace

engine::Image MakeSetIconImage(Difficult difficult, int sizePx) {
  engine::Image image(sizePx, sizePx);
  const float s = static_cast<float>(sizePx);
  engine::DrawPanel(image, {0, 0, sizePx, sizePx},
                    {.cornerRadius = s * 0.24f, .fill = SetColor(difficult)});
  // Stars on a row, or two rows of two for four.
  const int stars = StarCount(difficult);
  // For a 96 pixel badge with four stars both steps are 96 / 3 = 32, so the centres lie at 32 and
  // 64 in each direction. A single star gets a step of 48 and sits in the middle.
  const int perRow = stars == 4 ? 2 : stars;
  const int rows = stars == 4 ? 2 : 1;
  // Fewer stars are drawn larger: at 96 pixels the outer radius is 28.8 for one star, 19.2 for two
  // and 14.4 for three or four.
  const float radius = s * (stars == 1 ? 0.30f : stars == 2 ? 0.20f : 0.15f);
  const float stepX = s / static_cast<float>(perRow + 1);
  const float stepY = s / static_cast<float>(rows + 1);
  for (int i = 0; i < stars; ++i) {
    const float x = stepX * static_cast<float>(i % perRow + 1);
    const float y = stepY * static_cast<float>(i / perRow + 1);
    engine::FillStar(image,
                     {.centre = {x, y}, .innerRadius = radius * 0.45f, .outerRadius = radius},
                     {1, 1, 1, 0.95f});
  }
  return image;
}

void GiveSetsTheirIcons(const GameContent& content) {
  for (LevelsSO* set : content.sets) {
    // Sets that already have an icon keep it, so a second call draws nothing for them.
    if (!set || set->icon) continue;
    const std::string name(DifficultName(set->difficult));
    set->icon = engine::MakeSprite(
        engine::Texture::FromImage(name + " icon", MakeSetIconImage(set->difficult, kIconSizePx)));
  }
  LevelsSO* current = content.currentLevels;
  // Runs after the loop, when the matching set has its icon, and reuses that sprite instead of
  // drawing another.
  if (current && !current->icon) current->icon = content.Set(current->difficult).icon;
}

}  // namespace lastpiece
