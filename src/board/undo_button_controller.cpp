#include "board/undo_button_controller.h"

#include "engine/core/game_object.h"

namespace lastpiece {

void UndoButtonController::UndoMovement() {
  if (_undoMovementGameEvent) _undoMovementGameEvent->Raise();
}

void UndoButtonController::UpdateUI() {
  if (_button) _button->interactable = _hasMovementInHistory && _hasMovementInHistory->Value();
}

void UndoButtonController::Awake() {
  _button = GetComponent<engine::Button>();
  if (_updateUIEvent) _updateUIEvent->AddListener([this] { UpdateUI(); }, {this, lifetime()});
  if (_button) _clickListener = _button->onClick.AddListener([this] { UndoMovement(); });
}

void UndoButtonController::OnDestroy() {
  if (_updateUIEvent) _updateUIEvent->RemoveListener(this);
  // The button may outlive this component; it must not call into it afterwards.
  if (_button && _clickListener) _button->onClick.RemoveListener(_clickListener);
}

}  // namespace lastpiece
