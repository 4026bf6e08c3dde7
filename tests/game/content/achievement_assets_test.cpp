/*
 * Checks the step from achievement definitions to assets: BuildAchievementAssets finds the
 * variable a definition names as its counter, exposes it as Progress and puts the goal beside it
 * in ProgressGoal. A counter name it does not know is refused with ContentError.
 */
#include "screens/achievement_assets.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/headless/headless_runtime.h"
#include "foundation/shared_keys.h"
#include "puzzle/content_error.h"

namespace lastpiece {
namespace {

AchievementDefinition Following(const std::string& key, const std::string& counter, int goal) {
  AchievementDefinition d;
  d.key = key;
  d.serviceId = "svc." + key;
  d.titleKey = key + "Title";
  d.descriptionKey = key + "Description";
  d.counter = counter;
  d.goal = goal;
  return d;
}

class AchievementAssetsTest : public ::testing::Test {
 protected:
  // The body runs while the runtime member is still alive, so there is still an engine to reset.
  ~AchievementAssetsTest() override { engine::Engine::Current().Reset(); }
  engine::HeadlessRuntime runtime;
};

TEST_F(AchievementAssetsTest, EachAchievementFollowsItsCounterTowardsItsGoal) {
  const std::vector<AchievementSO*> assets = BuildAchievementAssets(
      engine::AssetRegistry::Instance(),
      {Following("coins", "totalCoinsEarned", 500), Following("time", "totalPlaytimeMinutes", 60)},
      "test");
  ASSERT_EQ(assets.size(), 2u);
  EXPECT_EQ(assets[0]->Key, "coins");
  EXPECT_EQ(assets[0]->ServiceId, "svc.coins");
  // Addresses are compared, so the asset has to hold the shared variable itself, not a copy that
  // could fall behind.
  EXPECT_EQ(assets[0]->Progress, &Shared(keys::totalCoinsEarned));
  EXPECT_EQ(assets[0]->ProgressGoal->Value(), 500);
  EXPECT_TRUE(assets[0]->AchievedIcon);
  EXPECT_EQ(assets[0]->localizedTitle.table(), kAchievementsTable);
  // Play time counts in whole minutes.
  for (const auto& [seconds, minutes] :
       {std::pair{0.0f, 0}, std::pair{59.9f, 0}, std::pair{125.0f, 2}, std::pair{-3.0f, 0}}) {
    Shared(keys::totalPlaytime).SetValue(seconds);
    // 125 s is 2 min 5 s and counts as 2, while -3 s gives 0 where rounding down would give -1. No
    // frame is run, so the minutes must be right straight after SetValue.
    EXPECT_EQ(assets[1]->Progress->Value(), minutes) << seconds;
  }
}

TEST_F(AchievementAssetsTest, ACounterTheGameDoesNotKeepIsAContentError) {
  EXPECT_THROW(BuildAchievementAssets(engine::AssetRegistry::Instance(),
                                      {Following("odd", "movesMade", 5)}, "achievements.json"),
               ContentError);
}

}  // namespace
}  // namespace lastpiece
