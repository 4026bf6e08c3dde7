#pragma once

#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"

namespace lastpiece {

class GameWindowController;

// The window that starts the chosen puzzle with white, black or randomly chosen pieces. It keeps
// the last puzzle number the puzzle list sent until another arrives.
class PlayAsWindowController : public engine::Behaviour {
 public:
  // Screen data.
  GameWindowController* _gameWindowController = nullptr;  // its own window when not set
  engine::BoolVariable* _isBlack = nullptr;
  engine::IntGameEvent* _loadLevelEvent = nullptr;
  engine::IntGameEvent* _setupPlayAsWindowEvent = nullptr;

  void SetupPlayAsWindow(int puzzleIndex);
  void LoadPuzzleAsWhitePiece();
  void LoadPuzzleAsBlackPiece();
  // Draws anew on each press: below one half plays black.
  void LoadPuzzleAsRandomPiece();

  int puzzleIndexToLoad() const { return _puzzleIndexToLoad; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadPuzzle(bool isBlack);

  int _puzzleIndexToLoad = 0;  // 0-based number in the current set
};

}  // namespace lastpiece
