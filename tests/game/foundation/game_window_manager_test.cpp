/*
 * Checks the static registry of open windows: an object counts once however often it is added, and
 * a new engine runtime starts with an empty registry.
 */
#include "foundation/game_window_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"

namespace lastpiece {
namespace {

TEST(GameWindowManagerTest, HoldsEachWindowOnceUntilRemoved) {
  engine::HeadlessRuntime rt;
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  EXPECT_FALSE(GameWindowManager::HasOpenWindow());
  GameWindowManager::AddWindow(a);
  // If this repeated add counted, the single removal of A would leave an entry behind and the
  // registry would still report a window after B is gone.
  GameWindowManager::AddWindow(a);
  GameWindowManager::AddWindow(b);
  GameWindowManager::RemoveWindow(a);
  EXPECT_TRUE(GameWindowManager::HasOpenWindow());
  GameWindowManager::RemoveWindow(b);
  EXPECT_FALSE(GameWindowManager::HasOpenWindow());
  GameWindowManager::RemoveWindow(b);  // absent: nothing
  EXPECT_FALSE(GameWindowManager::HasOpenWindow());
}

TEST(GameWindowManagerTest, EngineResetEmptiesTheRegistry) {
  {
    // The scope ends this runtime while a window is still registered.
    engine::HeadlessRuntime rt;
    GameWindowManager::AddWindow(engine::GameObject::Create("Left open"));
  }
  engine::HeadlessRuntime rt;
  EXPECT_FALSE(GameWindowManager::HasOpenWindow());
}

}  // namespace
}  // namespace lastpiece
