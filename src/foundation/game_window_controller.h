#pragma once

#include <string>

#include "engine/assets/game_event.h"
#include "engine/core/component.h"

namespace engine {
class Animator;
}

namespace lastpiece {

// Sits on a modal window's root. The window counts as open while its object is enabled; an
// animated window closes through its animator, whose closing clip deactivates the object.
class GameWindowController : public engine::Behaviour {
 public:
  static constexpr const char* _openId = "open";

  // Screen data.
  bool _closeWindowWhenPressedEsc = false;
  engine::GameEvent* _closeAllOpenWindowsEvent = nullptr;  // may be left unset

  // Animated windows only; others open by being activated.
  void Open();
  // Animated: starts the closing animation. Otherwise deactivates the window at once.
  void Close();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Animator* _animator = nullptr;
};

}  // namespace lastpiece
