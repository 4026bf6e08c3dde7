#pragma once

#include <string>

#include "engine/assets/data_asset.h"
#include "engine/assets/variable.h"
#include "engine/localization/localized_string.h"
#include "engine/render2d/sprite.h"

namespace lastpiece {

// One achievement as content defines it. Only a progression achievement counts up to its goal,
// unlocks and is stored; its counter is a shared variable other parts keep up to date.
class AchievementSO : public engine::DataAsset {
 public:
  explicit AchievementSO(std::string name = "AchievementSO") : engine::DataAsset(std::move(name)) {}

  std::string Key;
  std::string ServiceId;
  engine::LocalizedString localizedTitle;
  engine::LocalizedString localizedDescription;
  engine::SpritePtr AchievedIcon;
  bool Progression = false;
  engine::IntVariable* ProgressGoal = nullptr;
  engine::IntVariable* Progress = nullptr;
  std::string ProgressSuffix;
};

}  // namespace lastpiece
