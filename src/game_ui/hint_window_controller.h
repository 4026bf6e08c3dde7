#pragma once

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"

namespace lastpiece {

// The hint window's two buttons. Each asks the level loader for a hint and a restart; the
// requests hold for every reload until the next solve clears them.
class HintWindowController : public engine::Behaviour {
 public:
  // Screen data.
  engine::BoolVariable* _showFirstMove = nullptr;
  engine::BoolVariable* _showLastPiece = nullptr;
  engine::GameEvent* _reloadLevelEvent = nullptr;

  void ShowFirstMove();
  void ShowLastPiece();

 private:
  void Request(engine::BoolVariable* hint);
};

}  // namespace lastpiece
