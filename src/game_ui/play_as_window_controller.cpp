#include "game_ui/play_as_window_controller.h"

#include "engine/core/game_object.h"
#include "engine/platform/random.h"
#include "foundation/game_window_controller.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {

// Subscribed at the first activation: the puzzle list opens the window before it sends the
// number, so the first number already finds the listener.
void PlayAsWindowController::Awake() {
  if (!_gameWindowController) _gameWindowController = GetComponent<GameWindowController>();
  Listen(_setupPlayAsWindowEvent, [this](int& index) { SetupPlayAsWindow(index); },
         {this, lifetime()});
}

void PlayAsWindowController::OnDestroy() {
  StopListening(_setupPlayAsWindowEvent, this);
}

void PlayAsWindowController::SetupPlayAsWindow(int puzzleIndex) {
  _puzzleIndexToLoad = puzzleIndex;
}

void PlayAsWindowController::LoadPuzzleAsWhitePiece() {
  LoadPuzzle(false);
}

void PlayAsWindowController::LoadPuzzleAsBlackPiece() {
  LoadPuzzle(true);
}

void PlayAsWindowController::LoadPuzzleAsRandomPiece() {
  LoadPuzzle(engine::Random::Value() < 0.5f);
}

// The level loader's close-all shuts the window once the load begins.
void PlayAsWindowController::LoadPuzzle(bool isBlack) {
  SetValue(_isBlack, isBlack);
  Raise(_loadLevelEvent, _puzzleIndexToLoad);
}

}  // namespace lastpiece
