/*
 * Draws the round achievement icons in code, handing SpriteOf a function that paints the picture
 * for a given scale. All measures are fractions of the pixel width, so the proportions hold at any
 * size.
 */
#include "screens/achievement_pictures.h"

#include "engine/gfx/image.h"
#include "engine/gfx/shapes.h"
#include "screens/game_ui_widgets.h"

namespace lastpiece {
namespace {

engine::SpritePtr Medal(const char* name, engine::Color disc, engine::Color ring,
                        engine::Color star) {
  // Colours are captured by value, so the painter does not depend on this call's arguments still
  // existing when it runs.
  return SpriteOf(name, kAchievementIconSize, [=](float scale) {
    const int px = static_cast<int>(kAchievementIconSize.x * scale);
    engine::Image image(px, px);
    // At 100 pixels the disc has radius 48, leaving a 2 pixel margin, and the star's points reach
    // 30 from the centre.
    const float s = static_cast<float>(px);
    const engine::Vec2 centre{s / 2, s / 2};
    engine::FillCircle(image, centre, s * 0.48f, disc);
    engine::DrawRing(image, centre, s * 0.48f, s * 0.05f, ring);
    engine::FillStar(image, {.centre = centre, .innerRadius = s * 0.13f, .outerRadius = s * 0.3f},
                     star);
    return image;
  });
}

}  // namespace

engine::SpritePtr AchievedIconSprite() {
  return Medal("AchievedIcon", engine::Color::FromRgb8(0xD9, 0xA4, 0x2E),
               engine::Color::FromRgb8(0xF8, 0xDE, 0x8A),
               engine::Color::FromRgb8(0xFF, 0xF8, 0xE6));
}

engine::SpritePtr LockedIconSprite() {
  return Medal("LockedAchievementIcon", ui_look::kButton, ui_look::kButtonBorder,
               ui_look::kMutedInk);
}

engine::SpritePtr CheckIconSprite() {
  return SpriteOf("AchievementCheck", kAchievementCheckSize, [](float scale) {
    const int px = static_cast<int>(kAchievementCheckSize.x * scale);
    engine::Image image(px, px);
    const float s = static_cast<float>(px);
    engine::FillCircle(image, {s / 2, s / 2}, s * 0.48f, ui_look::kAccent);
    engine::DrawRing(image, {s / 2, s / 2}, s * 0.48f, s * 0.05f, ui_look::kAccentBorder);
    // Drawn last, since the disc would otherwise cover the mark.
    engine::DrawCheckMark(image,
                          {.centre = {s / 2, s / 2}, .size = s * 0.5f, .strokeWidth = s * 0.1f},
                          ui_look::kInk);
    return image;
  });
}

}  // namespace lastpiece
