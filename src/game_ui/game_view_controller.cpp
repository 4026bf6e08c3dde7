/*
 * Opens the welcome window at the start of a first game and the completed screen after a level,
 * both after the same delay.
 */
#include "game_ui/game_view_controller.h"

#include "engine/core/game_object.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {

void GameViewController::OnEnable() {
  Listen(_levelCompletedEvent, [this] { ShowLevelCompletedScreen(); }, {this, lifetime()});
}

void GameViewController::OnDisable() {
  StopListening(_levelCompletedEvent, this);
}

void GameViewController::Start() {
  // An unset variable counts as not the first time.
  if (_isFirstTimePlaying && _isFirstTimePlaying->Value()) {
    Invoke([this] { ShowWelcomeWindow(); }, kWindowDelaySeconds);
  }
}

void GameViewController::ShowWelcomeWindow() {
  if (_welcomeWindowGO) _welcomeWindowGO->SetActive(true);
}

// Replays open the screen too; it decides itself whether anything is paid.
void GameViewController::ShowLevelCompletedScreen() {
  // Cleared at once rather than after the delay, so code that reads the flag in the meantime
  // already sees false.
  SetValue(_isFirstTimePlaying, false);
  Invoke([this] { OpenLevelCompletedScreen(); }, kWindowDelaySeconds);
}

void GameViewController::OpenLevelCompletedScreen() {
  if (_levelCompletedScreenGO) _levelCompletedScreenGO->SetActive(true);
}

}  // namespace lastpiece
