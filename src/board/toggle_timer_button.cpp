#include "board/toggle_timer_button.h"

#include <string>

#include "engine/core/game_object.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {
namespace {

engine::GameObject* ChildNamed(const engine::GameObject* parent, const std::string& name) {
  for (engine::GameObject* child : parent->children()) {
    if (child->name() == name) return child;
  }
  return nullptr;
}

}  // namespace

void ToggleTimerButton::Awake() {
  if (!_onButtonGO) _onButtonGO = ChildNamed(gameObject(), "On");
  if (!_offButtonGO) _offButtonGO = ChildNamed(gameObject(), "Off");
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
  SetValue(_showTimer, shown);
  engine::GameEvent* raised = shown ? _showTimerEvent : _hideTimerEvent;
  Raise(raised);
  Raise(_saveGameSettingsEvent);
  UpdateUI();
}

}  // namespace lastpiece
