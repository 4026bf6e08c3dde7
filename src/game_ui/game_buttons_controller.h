#pragma once

#include "engine/assets/game_event.h"
#include "engine/core/component.h"

namespace engine {
class Button;
}

namespace lastpiece {

// Locks undo and hint once a puzzle is solved and frees the hint again when the next one loads.
// Later on the undo button follows the move history by itself.
class GameButtonsController : public engine::Behaviour {
 public:
  // Screen data.
  engine::Button* _undoButton = nullptr;
  engine::Button* _hintButton = nullptr;
  engine::GameEvent* _levelCompletedEvent = nullptr;
  engine::GameEvent* _newLevelEvent = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelCompleted();
  void OnNewLevel();
};

}  // namespace lastpiece
