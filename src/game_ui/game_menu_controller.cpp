#include "game_ui/game_menu_controller.h"

namespace lastpiece {

void GameMenuController::ReloadGame() {
  if (_reloadLevelEvent) _reloadLevelEvent->Raise();
}

void GameMenuController::LoadStartScene() {
  if (_loadStartSceneEvent) _loadStartSceneEvent->Raise();
}

}  // namespace lastpiece
