/*
 * Turns the menu's two button actions into events and does no loading itself.
 */
#include "game_ui/game_menu_controller.h"

#include "foundation/optional_wiring.h"

namespace lastpiece {

void GameMenuController::ReloadGame() {
  Raise(_reloadLevelEvent);
}

void GameMenuController::LoadStartScene() {
  Raise(_loadStartSceneEvent);
}

}  // namespace lastpiece
