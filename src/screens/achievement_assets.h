#pragma once

#include <vector>

#include "engine/assets/asset_registry.h"
#include "progress/achievement_content.h"
#include "progress/achievement_so.h"

namespace lastpiece {

// The achievement assets ("Achievement <key>") in content order, each with its goal variable
// ("<key>Goal") and its counter, one of the game's shared int variables by name. The play-time
// counter in whole minutes follows the total play time from here on. Throws ContentError for a
// counter the game does not keep.
std::vector<AchievementSO*> BuildAchievementAssets(
    engine::AssetRegistry& registry, const std::vector<AchievementDefinition>& definitions,
    const std::string& source);

}  // namespace lastpiece
