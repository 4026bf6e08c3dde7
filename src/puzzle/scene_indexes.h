#pragma once

#include <cstdint>
#include <functional>

namespace lastpiece {

// Screen numbers: the manager screen that runs the intro, then "Start" and "Game".
enum class SceneIndexes : std::int32_t { MANAGER = 0, START_SCREEN = 1, GAME_SCREEN = 2 };

// The one table of the game's screens: registration, loader, music and tests take index and name
// from here.
constexpr int SceneIndex(SceneIndexes scene) {
  return static_cast<int>(scene);
}
constexpr const char* SceneName(SceneIndexes scene) {
  constexpr const char* kNames[] = {"Manager", "Start", "Game"};
  return kNames[SceneIndex(scene)];
}

// Registers the screen under its index and name.
void RegisterScene(SceneIndexes scene, std::function<void()> builder);

}  // namespace lastpiece
