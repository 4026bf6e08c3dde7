/*
 * Turns two events into the enabled state of the undo and hint buttons, listening only while the
 * component is enabled.
 */
#include "game_ui/game_buttons_controller.h"

#include "engine/ui/button.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {
namespace {

void SetInteractable(engine::Button* button, bool interactable) {
  // A button that is not set is skipped.
  if (button) button->interactable = interactable;
}

}  // namespace

void GameButtonsController::OnEnable() {
  Listen(_levelCompletedEvent, [this] { OnLevelCompleted(); }, {this, lifetime()});
  Listen(_newLevelEvent, [this] { OnNewLevel(); }, {this, lifetime()});
}

void GameButtonsController::OnDisable() {
  StopListening(_levelCompletedEvent, this);
  StopListening(_newLevelEvent, this);
}

void GameButtonsController::OnLevelCompleted() {
  SetInteractable(_undoButton, false);
  SetInteractable(_hintButton, false);
}

void GameButtonsController::OnNewLevel() {
  // Undo stays locked at the start of a puzzle, when there is no move to take back.
  SetInteractable(_undoButton, false);
  SetInteractable(_hintButton, true);
}

}  // namespace lastpiece
