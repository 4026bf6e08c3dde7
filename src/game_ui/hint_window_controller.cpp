/*
 * Sets the requested hint variable before raising the reload event, so listeners that read it
 * already find it true.
 */
#include "game_ui/hint_window_controller.h"

#include "foundation/optional_wiring.h"

namespace lastpiece {

void HintWindowController::ShowFirstMove() {
  Request(_showFirstMove);
}

void HintWindowController::ShowLastPiece() {
  Request(_showLastPiece);
}

void HintWindowController::Request(engine::BoolVariable* hint) {
  SetValue(hint, true);
  Raise(_reloadLevelEvent);
}

}  // namespace lastpiece
