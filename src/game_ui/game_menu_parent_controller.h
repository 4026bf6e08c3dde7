#pragma once

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace lastpiece {

// The in-game menu's root: opening it stores the progress of an unsolved puzzle and shows the
// menu window; close-all or disabling it shuts the menu and its sub-windows.
class GameMenuParentController : public engine::Behaviour {
 public:
  // Screen data.
  engine::GameObject* _menuWindowGO = nullptr;
  engine::GameObject* _optionsWindowGO = nullptr;
  engine::BoolVariable* _isCurrentLevelAlreadySolved = nullptr;
  engine::GameEvent* _saveGameDataEvent = nullptr;
  engine::GameEvent* _closeAllOpenWindowsEvent = nullptr;
  engine::GameEvent* _saveCurrentPuzzleInstance = nullptr;

  void CloseAllWindows();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lastpiece
