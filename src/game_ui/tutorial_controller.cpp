/*
 * Fires the play trigger on the animator found in Awake; without an animator the call does
 * nothing.
 */
#include "game_ui/tutorial_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace lastpiece {

void TutorialController::Awake() {
  _animator = GetComponent<engine::Animator>();
}

void TutorialController::PlayTutotorial() {
  if (_animator) _animator->SetTrigger(kPlayTrigger);
}

}  // namespace lastpiece
