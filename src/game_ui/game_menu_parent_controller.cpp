#include "game_ui/game_menu_parent_controller.h"

#include "engine/core/game_object.h"

namespace lastpiece {
namespace {

void Deactivate(engine::GameObject* go) {
  if (go) go->SetActive(false);
}

}  // namespace

void GameMenuParentController::OnEnable() {
  if (_closeAllOpenWindowsEvent) {
    _closeAllOpenWindowsEvent->AddListener([this] { CloseAllWindows(); }, {this, lifetime()});
  }
  // The elapsed time goes into the record before the game data is saved with it.
  const bool solved = _isCurrentLevelAlreadySolved && _isCurrentLevelAlreadySolved->Value();
  if (!solved) {
    if (_saveCurrentPuzzleInstance) _saveCurrentPuzzleInstance->Raise();
    if (_saveGameDataEvent) _saveGameDataEvent->Raise();
  }
  if (_menuWindowGO) _menuWindowGO->SetActive(true);
}

void GameMenuParentController::OnDisable() {
  CloseAllWindows();
  if (_closeAllOpenWindowsEvent) _closeAllOpenWindowsEvent->RemoveListener(this);
}

void GameMenuParentController::CloseAllWindows() {
  Deactivate(_menuWindowGO);
  Deactivate(_optionsWindowGO);
  Deactivate(gameObject());
}

}  // namespace lastpiece
