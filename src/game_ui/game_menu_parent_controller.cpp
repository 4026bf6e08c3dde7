#include "game_ui/game_menu_parent_controller.h"

#include "engine/core/game_object.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {
namespace {

void Deactivate(engine::GameObject* go) {
  if (go) go->SetActive(false);
}

}  // namespace

void GameMenuParentController::OnEnable() {
  Listen(_closeAllOpenWindowsEvent, [this] { CloseAllWindows(); }, {this, lifetime()});
  // The elapsed time goes into the record before the game data is saved with it.
  const bool solved = _isCurrentLevelAlreadySolved && _isCurrentLevelAlreadySolved->Value();
  if (!solved) {
    Raise(_saveCurrentPuzzleInstance);
    Raise(_saveGameDataEvent);
  }
  if (_menuWindowGO) _menuWindowGO->SetActive(true);
}

void GameMenuParentController::OnDisable() {
  CloseAllWindows();
  StopListening(_closeAllOpenWindowsEvent, this);
}

void GameMenuParentController::CloseAllWindows() {
  Deactivate(_menuWindowGO);
  Deactivate(_optionsWindowGO);
  Deactivate(gameObject());
}

}  // namespace lastpiece
