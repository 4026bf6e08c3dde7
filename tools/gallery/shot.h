#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/storage/save_store.h"
#include "screens/manager_screen.h"

namespace gallery {

class Stage;

// One picture: the game is launched on `launch` and `reach` plays it into the state, then the
// window is captured. A screen adds its states by listing more shots.
struct Shot {
  std::string name;  // file name without extension
  lastpiece::LaunchChoice launch;
  bool firstPlay = false;             // the welcome window opens over the board
  std::function<bool(Stage&)> reach;  // false when the state could not be reached
  bool toStart = false;               // the intro hands over to "Start", `launch` unused
  // What the player's save holds besides the language and the welcome flag.
  std::function<void(engine::SaveStore::Batch&)> stored = {};
};

using ShotList = std::vector<Shot>;

}  // namespace gallery
