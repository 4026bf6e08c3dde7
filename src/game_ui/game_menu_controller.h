#pragma once

#include "engine/assets/game_event.h"
#include "engine/core/component.h"

namespace lastpiece {

// The in-game menu's buttons: restart the puzzle or go back to the start screen. The level
// loader does both behind its wipe.
class GameMenuController : public engine::Behaviour {
 public:
  // Screen data.
  engine::GameEvent* _reloadLevelEvent = nullptr;
  engine::GameEvent* _loadStartSceneEvent = nullptr;

  void ReloadGame();
  void LoadStartScene();
};

}  // namespace lastpiece
