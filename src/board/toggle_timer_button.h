#pragma once

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"

namespace lastpiece {

// The show/hide switch of the countdown; the choice is stored with the settings.
class ToggleTimerButton : public engine::Behaviour {
 public:
  // Screen data. Unset objects are taken from the children "On" and "Off".
  engine::GameObject* _onButtonGO = nullptr;
  engine::GameObject* _offButtonGO = nullptr;
  engine::BoolVariable* _showTimer = nullptr;
  engine::GameEvent* _showTimerEvent = nullptr;
  engine::GameEvent* _hideTimerEvent = nullptr;
  engine::GameEvent* _saveGameSettingsEvent = nullptr;

  // Bound to the button's click.
  void ToggleTimer();
  void UpdateUI();

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace lastpiece
