#pragma once

#include "board/board_cell.h"
#include "board/chess_piece_runtime_set.h"
#include "engine/assets/game_event.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SpriteRenderer;
}

namespace lastpiece {

class ChessBoardThemeSO;
class ChessPiece;

// The 4x4 board. It rebuilds its grid from the registry of enabled pieces, takes captured
// pieces off, reports the solve when one piece is left and shows the theme's board picture.
class BoardController : public engine::Behaviour {
 public:
  // For each cell the piece on it; a destroyed piece reads as empty. Written by the rebuild.
  Grid<engine::Handle<ChessPiece>> ChessPieces{};

  // Screen data.
  ChessBoardThemeSO* _currentChessBoardTheme = nullptr;
  ChessPieceRuntimeSet* _chessPieceRuntimeSet = nullptr;
  engine::GameEvent* _boardHasChangedEvent = nullptr;  // heard: rebuild
  engine::GameEvent* _levelCompletedEvent = nullptr;   // raised: one piece left
  engine::GameEvent* _endGameEvent = nullptr;          // heard: hide the board
  engine::GameEvent* _updateUIEvent = nullptr;         // heard: redraw

  // Takes the live piece on (x, y) off the board and rebuilds, which may report the solve before
  // this returns. Null (and a log line) when the cell is off the board or empty.
  ChessPiece* RemoveBoardPiece(int x, int y);
  // With exactly one piece left: reports the solve and keeps the grid. Otherwise rebuilds the
  // grid from the registry; of two pieces on one cell the later registered wins.
  void UpdateBoardStatus();
  void UpdateUI();
  void DisableBoard();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::SpriteRenderer* _spriteRenderer = nullptr;
};

}  // namespace lastpiece
