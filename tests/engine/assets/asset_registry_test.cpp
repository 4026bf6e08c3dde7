/*
 * Checks how AssetRegistry keeps data assets under unique names: Create builds one in place,
 * Register takes over a finished one, and both enable it. Lookups need the name and, for Get, the
 * matching type as well. Clear disables the assets in reverse order and frees their names. The
 * order of the hooks is read from a global step list.
 */
#include "engine/assets/asset_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"

namespace engine {
namespace {

// Outlives each test, so a test that compares it has to clear it first.
std::vector<std::string> g_steps;

class Recorded : public DataAsset {
 public:
  using DataAsset::DataAsset;

 protected:
  void OnEnable() override { g_steps.push_back("enable " + name()); }
  void OnDisable() override { g_steps.push_back("disable " + name()); }
};

TEST(AssetRegistry, FindsByNameAndType) {
  AssetRegistry registry;
  GameEvent& channel = registry.Create<GameEvent>("LevelCompleted");
  IntVariable& coins = registry.Create<IntVariable>("Coins", 7);
  EXPECT_EQ(registry.Get<GameEvent>("LevelCompleted"), &channel);
  EXPECT_EQ(registry.Get<IntVariable>("Coins"), &coins);
  EXPECT_EQ(coins.Value(), 7);
  // Get answers null both for an unknown name and for a known name of another type.
  EXPECT_EQ(registry.Get<IntVariable>("LevelCompleted"), nullptr);  // wrong type
  EXPECT_EQ(registry.Get<GameEvent>("Missing"), nullptr);
  EXPECT_EQ(registry.Find("Coins"), &coins);
  EXPECT_EQ(registry.size(), 2u);
}

TEST(AssetRegistry, DuplicateNameIsRefusedAndTheFirstStays) {
  AssetRegistry registry;
  GameEvent& first = registry.Create<GameEvent>("Same");
  // Names are unique across types: an IntVariable cannot share the name of a GameEvent.
  EXPECT_THROW(registry.Create<IntVariable>("Same"), std::invalid_argument);
  EXPECT_EQ(registry.Get<GameEvent>("Same"), &first);
  EXPECT_EQ(registry.size(), 1u);
  EXPECT_THROW(registry.Register(std::unique_ptr<GameEvent>{}), std::invalid_argument);
}

TEST(AssetRegistry, EnablesOnRegisterAndClearDisablesNewestFirst) {
  g_steps.clear();
  AssetRegistry registry;
  Recorded& a = registry.Create<Recorded>("a");
  registry.Register(std::make_unique<Recorded>("b"));
  // The reference from Create is used after a second asset was registered, so growth of the
  // registry must not move assets.
  EXPECT_TRUE(a.enabled());
  EXPECT_EQ(g_steps, (std::vector<std::string>{"enable a", "enable b"}));
  registry.Clear();
  EXPECT_EQ(g_steps, (std::vector<std::string>{"enable a", "enable b", "disable b", "disable a"}));
  EXPECT_EQ(registry.size(), 0u);
  EXPECT_EQ(registry.Find("a"), nullptr);
  registry.Create<Recorded>("a");  // the name is free again
  EXPECT_EQ(registry.size(), 1u);
}

TEST(DataAsset, EnableAndDisableStepsRunOncePerChange) {
  g_steps.clear();
  Recorded asset("x");
  // Used without a registry. The hook runs only when the state changes, so the second Enable adds
  // no step.
  asset.Enable();
  asset.Enable();
  asset.Disable();
  asset.Disable();
  EXPECT_EQ(g_steps, (std::vector<std::string>{"enable x", "disable x"}));
}

}  // namespace
}  // namespace engine
