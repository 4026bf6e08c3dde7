/*
 * Turns parsed achievement definitions into registered assets and ties those with progression to
 * the shared counters. Each counter name is looked up in a fixed table, so content can only follow
 * what is listed there. Once all the assets are built, a listener starts deriving whole minutes of
 * play time from the total in seconds.
 */
#include "screens/achievement_assets.h"

#include <cmath>
#include <utility>

#include "foundation/shared_keys.h"
#include "puzzle/content_json.h"
#include "screens/achievement_pictures.h"

namespace lastpiece {
namespace {

// The counters an achievement may follow, by the name content gives them.
const std::pair<const char*, keys::IntKey> kCounters[] = {
    {"totalPuzzlesSolved", keys::totalPuzzlesSolved},
    {"totalPuzzlesSolvedEasy", keys::totalPuzzlesSolvedEasy},
    {"totalPuzzlesSolvedIntermediate", keys::totalPuzzlesSolvedIntermediate},
    {"totalPuzzlesSolvedAdvanced", keys::totalPuzzlesSolvedAdvanced},
    {"totalPuzzlesSolvedExpert", keys::totalPuzzlesSolvedExpert},
    {"totalOfPuzzlesSolvedWithoutHints", keys::totalOfPuzzlesSolvedWithoutHints},
    {"totalPuzzlesSolvedWithinTimeLimit", keys::totalPuzzlesSolvedWithinTimeLimit},
    {"totalCoinsEarned", keys::totalCoinsEarned},
    {"coinAmount", keys::coinAmount},
    {"totalPlaytimeMinutes", keys::totalPlaytimeMinutes},
};

engine::IntVariable* Counter(const AchievementDefinition& definition, const std::string& source) {
  for (const auto& [name, key] : kCounters) {
    if (definition.counter == name) return &Shared(key);
  }
  ThrowContentError(source, "achievement \"" + definition.key + "\" follows \"" +
                                definition.counter + "\", which the game does not count");
}

// Rounds down, so 150 seconds gives 2.5 and stores 2. A negative or non-finite total stores 0,
// because converting NaN or infinity to int is undefined.
void FollowPlaytimeInMinutes() {
  engine::FloatVariable& seconds = Shared(keys::totalPlaytime);
  seconds.AddListener([&seconds] {
    const float minutes = std::floor(seconds.Value() / 60.0f);
    Shared(keys::totalPlaytimeMinutes)
        .SetValue(std::isfinite(minutes) && minutes > 0 ? static_cast<int>(minutes) : 0);
  });
}

}  // namespace

std::vector<AchievementSO*> BuildAchievementAssets(
    engine::AssetRegistry& registry, const std::vector<AchievementDefinition>& definitions,
    const std::string& source) {
  std::vector<AchievementSO*> assets;
  // Made once before the loop, so all the assets share one medal sprite.
  const engine::SpritePtr achievedIcon = AchievedIconSprite();
  for (const AchievementDefinition& d : definitions) {
    auto& a = registry.Create<AchievementSO>("Achievement " + d.key);
    a.Key = d.key;
    a.ServiceId = d.serviceId;
    a.localizedTitle = engine::LocalizedString(kAchievementsTable, d.titleKey);
    a.localizedDescription = engine::LocalizedString(kAchievementsTable, d.descriptionKey);
    a.AchievedIcon = achievedIcon;
    a.Progression = d.progression;
    a.ProgressSuffix = d.suffix;
    // Without progression the counter name is never looked up, so an unknown one passes unnoticed
    // and both pointers keep their defaults.
    if (d.progression) {
      a.Progress = Counter(d, source);
      a.ProgressGoal = &registry.Create<engine::IntVariable>(d.key + "Goal", d.goal);
    }
    assets.push_back(&a);
  }
  // Reached only when every counter was found: an unknown one throws out of the loop first,
  // leaving no listener behind.
  FollowPlaytimeInMinutes();
  return assets;
}

}  // namespace lastpiece
