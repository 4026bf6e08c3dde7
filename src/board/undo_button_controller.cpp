/*
 * Turns a click into an undo request and sets whether the button can be pressed from the shared
 * history flag.
 */
#include "board/undo_button_controller.h"

#include "engine/core/game_object.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {

void UndoButtonController::UndoMovement() {
  Raise(_undoMovementGameEvent);
}

void UndoButtonController::UpdateUI() {
  // Read only when the update event arrives or a caller asks, so the flag must be set before that
  // event is raised. An unwired flag disables the button.
  if (_button) _button->interactable = _hasMovementInHistory && _hasMovementInHistory->Value();
}

void UndoButtonController::Awake() {
  _button = GetComponent<engine::Button>();
  Listen(_updateUIEvent, [this] { UpdateUI(); }, {this, lifetime()});
  if (_button) _clickListener = _button->onClick.AddListener([this] { UndoMovement(); });
}

void UndoButtonController::OnDestroy() {
  StopListening(_updateUIEvent, this);
  // The button may outlive this component; it must not call into it afterwards.
  if (_button && _clickListener) _button->onClick.RemoveListener(_clickListener);
}

}  // namespace lastpiece
