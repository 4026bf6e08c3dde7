/*
 * Flips the shared show flag on a click, tells the timer and the settings through events, and
 * shows whichever of the two child objects matches the flag. OnEnable redraws too, picking up
 * changes made while the button was disabled.
 */
#include "board/toggle_timer_button.h"

#include <string>

#include "engine/core/game_object.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {
void ToggleTimerButton::Awake() {
  if (!_onButtonGO) _onButtonGO = gameObject()->FindChild("On");
  if (!_offButtonGO) _offButtonGO = gameObject()->FindChild("Off");
}

void ToggleTimerButton::OnEnable() {
  UpdateUI();
}

void ToggleTimerButton::UpdateUI() {
  const bool shown = _showTimer && _showTimer->Value();
  if (_onButtonGO) _onButtonGO->SetActive(shown);
  if (_offButtonGO) _offButtonGO->SetActive(!shown);
}

void ToggleTimerButton::ToggleTimer() {
  const bool shown = !(_showTimer && _showTimer->Value());
  // Set before the events, so their listeners already read the new choice.
  SetValue(_showTimer, shown);
  engine::GameEvent* raised = shown ? _showTimerEvent : _hideTimerEvent;
  Raise(raised);
  Raise(_saveGameSettingsEvent);
  UpdateUI();
}

}  // namespace lastpiece
