#pragma once

#include "engine/core/math.h"
#include "engine/render2d/sprite.h"

namespace lastpiece {

// The achievement row's pictures, made at the size shown.
inline constexpr engine::Vec2 kAchievementIconSize{120, 120};
inline constexpr engine::Vec2 kAchievementCheckSize{96, 96};

// A claimed achievement's medal: a gold disc with a star.
engine::SpritePtr AchievedIconSprite();
// The icon until it is claimed: a dim disc with a dim star.
engine::SpritePtr LockedIconSprite();
// The check mark of a claimed row.
engine::SpritePtr CheckIconSprite();

}  // namespace lastpiece
