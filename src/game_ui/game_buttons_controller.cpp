#include "game_ui/game_buttons_controller.h"

#include "engine/ui/button.h"

namespace lastpiece {
namespace {

void SetInteractable(engine::Button* button, bool interactable) {
  if (button) button->interactable = interactable;
}

}  // namespace

void GameButtonsController::OnEnable() {
  if (_levelCompletedEvent) {
    _levelCompletedEvent->AddListener([this] { OnLevelCompleted(); }, {this, lifetime()});
  }
  if (_newLevelEvent) _newLevelEvent->AddListener([this] { OnNewLevel(); }, {this, lifetime()});
}

void GameButtonsController::OnDisable() {
  if (_levelCompletedEvent) _levelCompletedEvent->RemoveListener(this);
  if (_newLevelEvent) _newLevelEvent->RemoveListener(this);
}

void GameButtonsController::OnLevelCompleted() {
  SetInteractable(_undoButton, false);
  SetInteractable(_hintButton, false);
}

void GameButtonsController::OnNewLevel() {
  SetInteractable(_undoButton, false);
  SetInteractable(_hintButton, true);
}

}  // namespace lastpiece
