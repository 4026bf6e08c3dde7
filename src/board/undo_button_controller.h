#pragma once

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace lastpiece {

// The undo button: asks for an undo and can be pressed exactly while there is a move to undo.
class UndoButtonController : public engine::Behaviour {
 public:
  // Screen data.
  engine::GameEvent* _undoMovementGameEvent = nullptr;  // raised: undo request
  engine::GameEvent* _updateUIEvent = nullptr;          // heard: redraw
  engine::BoolVariable* _hasMovementInHistory = nullptr;

  void UndoMovement();
  void UpdateUI();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Button> _button;
  int _clickListener = 0;
};

}  // namespace lastpiece
