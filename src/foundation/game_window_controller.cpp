/*
 * Ties a window's enabled state to the registry that pauses play, and closes it on Escape or on
 * the shared close event if wired.
 */
#include "foundation/game_window_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "foundation/game_window_manager.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {

void GameWindowController::Awake() {
  _animator = GetComponent<engine::Animator>();
}

void GameWindowController::OnEnable() {
  if (_animator) _animator->SetBool(_openId, true);
  GameWindowManager::AddWindow(gameObject());
  // Added on enabling and removed on disabling, so a reopened window holds one listener and a
  // closed one does not react.
  Listen(_closeAllOpenWindowsEvent, [this] { Close(); }, {this, lifetime()});
}

void GameWindowController::Update() {
  if (_closeWindowWhenPressedEsc && engine::Input::keyDown(engine::Key::Escape)) Close();
}

void GameWindowController::OnDisable() {
  GameWindowManager::RemoveWindow(gameObject());
  StopListening(_closeAllOpenWindowsEvent, this);
}

void GameWindowController::Open() {
  if (_animator) _animator->SetBool(_openId, true);
}

void GameWindowController::Close() {
  if (_animator) {
    // Only starts the closing: the window stays registered, and play paused, until the object is
    // disabled and OnDisable runs.
    _animator->SetBool(_openId, false);
  } else {
    gameObject()->SetActive(false);
  }
}

}  // namespace lastpiece
