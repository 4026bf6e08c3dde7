/*
 * Checks the two lookups by name on small trees: FindChild looks at direct children only, while
 * FindInHierarchy starts with the object itself and goes down depth first.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"

namespace engine {
namespace {

TEST(FindChildTest, DirectChildOnlyFirstOfTheNameInactiveIncluded) {
  HeadlessRuntime runtime;
  GameObject* root = GameObject::Create("root");
  GameObject* inner = GameObject::Create("inner", root);
  GameObject* deep = GameObject::Create("deep", inner);
  GameObject* first = GameObject::Create("twin", root, false);
  // The second twin is active and the first is not, yet the first must be found: child order
  // decides, not the active state.
  GameObject::Create("twin", root);
  EXPECT_EQ(root->FindChild("inner"), inner);
  EXPECT_EQ(root->FindChild("twin"), first);
  EXPECT_EQ(root->FindChild("deep"), nullptr);
  // FindChild does not count the object itself as a match, unlike FindInHierarchy.
  EXPECT_EQ(root->FindChild("root"), nullptr);
  EXPECT_EQ(inner->FindChild("deep"), deep);
}

TEST(FindChildTest, InHierarchySelfFirstThenDepthFirst) {
  HeadlessRuntime runtime;
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* deepTarget = GameObject::Create("target", a);
  // This target is nearer to the root but comes after a, so the deeper one under a wins.
  GameObject::Create("target", root);
  EXPECT_EQ(root->FindInHierarchy("root"), root);
  EXPECT_EQ(root->FindInHierarchy("target"), deepTarget);  // a's subtree comes first
  EXPECT_EQ(root->FindInHierarchy("missing"), nullptr);
}

}  // namespace
}  // namespace engine
