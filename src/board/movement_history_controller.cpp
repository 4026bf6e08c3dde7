#include "board/movement_history_controller.h"

#include "board/chess_piece.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {

void MovementHistoryController::RecordMovement(MovementRecord& movementRecord) {
  // The winning capture arrives after the solve; there is nothing left to take back then.
  if (_levelCompleted && _levelCompleted->Value()) return;
  _movementHistoryStack.push(movementRecord);
  SetHasMovementInHistory(true);
  RaiseUpdateUI();
}

void MovementHistoryController::UndoMovement() {
  if (HasMovementInHistory()) {
    if (_movementHistoryStack.empty()) {
      SetHasMovementInHistory(false);
    } else {
      const MovementRecord record = _movementHistoryStack.top();
      _movementHistoryStack.pop();
      Undo(record);
      if (_movementHistoryStack.empty()) SetHasMovementInHistory(false);
    }
  }
  RaiseUpdateUI();
}

void MovementHistoryController::Undo(const MovementRecord& record) {
  engine::GameObject* captured = record.endPiece.get();
  // Enabled again, the captured piece registers on the board and takes its position as rest.
  if (captured) captured->SetActive(true);

  if (engine::GameObject* mover = record.startPiece.get()) {
    const engine::Lifetime alive = lifetime();
    // The grid is stale until the piece is back: it shows the position before the undo.
    auto atRest = [this, alive] {
      if (alive.IsAlive()) Raise(_boardHasChangedEvenet);
    };
    if (auto* chessPiece = mover->GetComponent<ChessPiece>()) {
      chessPiece->SlideBackTo(record.startPos, kReturnSeconds, atRest);
    } else {
      engine::TweenPosition(mover->transform(), record.startPos, kReturnSeconds).OnComplete(atRest);
    }
  }

  if (captured) captured->transform().SetPosition(record.endPos);
}

void MovementHistoryController::OnNewLevel() {
  SetHasMovementInHistory(false);
  _movementHistoryStack = {};
  RaiseUpdateUI();
}

void MovementHistoryController::OnLevelCompleted() {
  // The records stay until the next load empties them; undo is simply off.
  SetHasMovementInHistory(false);
  RaiseUpdateUI();
}

void MovementHistoryController::OnEnable() {
  SetHasMovementInHistory(false);
  const engine::ListenerOwner owner{this, lifetime()};
  Listen(
      _undoMovementEvent, [this] { UndoMovement(); }, owner);
  Listen(
      _movementRecordGameEvent, [this](MovementRecord& record) { RecordMovement(record); }, owner);
  Listen(
      _newLevelEvent, [this] { OnNewLevel(); }, owner);
  Listen(
      _levelCompletedEvent, [this] { OnLevelCompleted(); }, owner);
  RaiseUpdateUI();
}

void MovementHistoryController::OnDisable() {
  StopListening(_undoMovementEvent, this);
  StopListening(_movementRecordGameEvent, this);
  StopListening(_newLevelEvent, this);
  StopListening(_levelCompletedEvent, this);
}

bool MovementHistoryController::HasMovementInHistory() const {
  return _hasMovementInHistory && _hasMovementInHistory->Value();
}

void MovementHistoryController::SetHasMovementInHistory(bool value) {
  SetValue(_hasMovementInHistory, value);
}

void MovementHistoryController::RaiseUpdateUI() {
  Raise(_updateUIEvent);
}

}  // namespace lastpiece
