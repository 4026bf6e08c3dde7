#pragma once

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace lastpiece {

// Opens the welcome window on a first play and the level-completed screen after each solve.
class GameViewController : public engine::Behaviour {
 public:
  static constexpr float kWindowDelaySeconds = 0.5f;

  // Screen data.
  engine::GameObject* _levelCompletedScreenGO = nullptr;
  engine::GameObject* _welcomeWindowGO = nullptr;
  engine::GameEvent* _levelCompletedEvent = nullptr;
  engine::BoolVariable* _isFirstTimePlaying = nullptr;

  void ShowLevelCompletedScreen();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void ShowWelcomeWindow();
  void OpenLevelCompletedScreen();
};

}  // namespace lastpiece
