#pragma once

#include <cstdint>

namespace lastpiece {

// Screen numbers: the manager screen that runs the intro, then "Start" and "Game".
enum class SceneIndexes : std::int32_t { MANAGER = 0, START_SCREEN = 1, GAME_SCREEN = 2 };

}  // namespace lastpiece
