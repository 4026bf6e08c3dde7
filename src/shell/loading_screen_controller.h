#pragma once

#include "engine/assets/game_event_t.h"
#include "engine/core/component.h"

namespace lastpiece {

// Asks the intro, through its channel, to load the start screen.
class LoadingScreenController : public engine::Behaviour {
 public:
  // Screen data: the intro's _startLoadingScene.
  engine::IntGameEvent* _loadSceneEvent = nullptr;

  // Bound in screen data.
  void StartLoadNextScene();
};

}  // namespace lastpiece
