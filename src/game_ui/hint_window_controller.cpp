#include "game_ui/hint_window_controller.h"

namespace lastpiece {

void HintWindowController::ShowFirstMove() {
  Request(_showFirstMove);
}

void HintWindowController::ShowLastPiece() {
  Request(_showLastPiece);
}

void HintWindowController::Request(engine::BoolVariable* hint) {
  if (hint) hint->SetValue(true);
  if (_reloadLevelEvent) _reloadLevelEvent->Raise();
}

}  // namespace lastpiece
