#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "board/board_cell.h"
#include "board/chess_piece_type.h"
#include "board/movement_record.h"
#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/localization/localized_string.h"
#include "engine/render2d/pointer_handler.h"
#include "engine/tween/tween.h"

namespace engine {
class BoxCollider2D;
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace lastpiece {

class BoardController;
class BoardHighlightsRuntimeSet;
class BoardRuntimeSet;
class ChessBoardThemeSO;

// A piece of a puzzle layout. Its rule side: its kind, its cell and the cells it may capture on;
// each piece class says how it moves by overriding PossibleMoves. Its input and display side:
// the player presses it, drags it onto a capture target and lets go; its pictures come from the
// current board theme.
class ChessPiece : public engine::Behaviour, public engine::IPointerHandler {
 public:
  // One step of a stepper or the direction of a slider's ray; dy -1 is one row toward the top.
  struct Offset {
    int dx;
    int dy;
  };

  // Time a piece must be held before its whole movement pattern and its name show.
  static constexpr float kMovementHighlightDelay = 1.5f;
  // Slide onto the captured cell, and back to the rest cell after a drop that captures nothing.
  static constexpr float kCaptureSlideSeconds = 0.1f;
  static constexpr float kReturnSlideSeconds = 0.2f;
  // A released piece stays raised above the others for this long.
  static constexpr float kResetOrderDelay = 0.2f;

  // The piece's cell as last computed (at start, and whenever the piece is picked up).
  int currentX = 0;
  int currentY = 0;

  // Screen data.
  ChessPieceType _type = ChessPieceType::Pawn;
  engine::FloatVariable* _tileSize = nullptr;
  BoardRuntimeSet* _boardRuntimeSet = nullptr;
  engine::LocalizedString _localizedString;           // the display name
  engine::FloatVariable* _minDropDistance = nullptr;  // per axis, world units
  engine::IntVariable* _orderInLayerWhenSelected = nullptr;
  ChessBoardThemeSO* _currentChessBoardTheme = nullptr;
  engine::BoolVariable* _isBlack = nullptr;
  engine::BoolVariable* _isTimerRunning = nullptr;
  BoardHighlightsRuntimeSet* _boardHighlightsRuntimeSet = nullptr;     // capture targets
  BoardHighlightsRuntimeSet* _movementHighlightsRuntimeSet = nullptr;  // movement pattern
  engine::StringGameEvent* _displayPieceNameEvent = nullptr;           // raised
  engine::GameEvent* _updateUIEvent = nullptr;                         // heard
  MovementRecordGameEvent* _movementRecordGameEvent = nullptr;         // raised
  engine::GameEvent* _levelCompletedEvent = nullptr;                   // heard

  // allMoves false: the cells it may capture on from (currentX, currentY) on the current board.
  // allMoves true: its whole movement pattern on an empty board, for display. The base piece
  // has no moves.
  virtual BoolGrid PossibleMoves(bool allMoves);

  // Capture-mode marking: marks (x, y) and returns true when that cell of the board holds a
  // live piece other than this one.
  bool Move(int x, int y, BoolGrid& r) const;
  // Pattern-mode marking: marks any cell on the board.
  bool AllMoves(int x, int y, BoolGrid& r) const;

  // The cell of the rest position.
  engine::Vec2 GetCurrentBoardPosition() const;
  // The cell of any world position.
  engine::Vec2 GetBoardPosition(engine::Vec2 worldPos) const;

  // Where the piece stands when it is not held; its cell is the piece's cell on the board.
  engine::Vec3 resetPosition() const { return _resetPosition; }
  void SetResetPosition(engine::Vec3 position) { _resetPosition = position; }
  void UpdateResetPosition();
  // Slides onto the cell centre `cell`, which becomes the rest position once it is there; then
  // atRest runs. A slide still running is dropped first, so that a quicker second undo never
  // leaves the first one to end and take a mid-flight position as the rest.
  void SlideBackTo(engine::Vec3 cell, float seconds, std::function<void()> atRest);

  // The last-piece hint: the outline in the player's colour.
  void ShowOutline();
  void HideOutline();
  // Takes the piece, outline and shadow pictures from the current theme.
  void UpdateUI();
  void UpdateName(const std::string& name);
  // The centres of the capture-target cells, column by column and within a column row by row.
  std::vector<engine::Vec3> GetPossibleCellsToMove();
  void ResetOrderInLayer();

  bool isMoving() const { return _isMoving; }
  const std::string& displayName() const { return _name; }

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Steppers: one marking per offset from the piece's cell.
  BoolGrid Steps(bool allMoves, std::span<const Offset> offsets) const;
  // Sliders: each ray walked outward; in capture mode it ends at the first piece it meets.
  BoolGrid Rays(bool allMoves, std::span<const Offset> rays) const;

 private:
  bool Mark(bool allMoves, int x, int y, BoolGrid& r) const;
  float TileSize() const;
  BoardController* Board() const;
  // Whether the board's grid shows every enabled piece on its rest cell. It does not while an
  // undone capture slides back, nor after the solve (the grid is kept then), and a move made
  // from a stale grid could take a piece that has gone or the mover itself.
  bool BoardIsCurrent() const;
  engine::Vec3 PointerWorldPosition() const;
  void Drop();
  bool Capture(engine::Vec3 cell);
  void HideHighlights();
  void SetShadowActive(bool active);

  engine::Vec3 _resetPosition;
  std::string _name;
  engine::Handle<engine::GameObject> _shadowGO;
  engine::SpriteRenderer* _shadowSpriteRenderer = nullptr;
  engine::SpriteRenderer* _spriteRenderer = nullptr;
  engine::BoxCollider2D* _boxCollider2D = nullptr;
  float _startPosX = 0;
  float _startPosY = 0;
  bool _isMoving = false;
  engine::Handle<engine::Camera> _mainCamera;
  int _originalOrderInLayer = 0;
  float _movementHightlightTimer = 0;
  float _movementHightlightDelay = kMovementHighlightDelay;
  bool _isDisplayingName = false;
  engine::Handle<engine::GameObject> _outlineGO;
  engine::SpriteRenderer* _outlineSpriteRenderer = nullptr;
  int _nameHandler = 0;
  engine::Tween _slide;  // the running slide onto a cell, if any
};

}  // namespace lastpiece
