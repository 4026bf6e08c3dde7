#include "board/movement_history_controller.h"

#include "board/chess_piece.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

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
      if (alive.IsAlive() && _boardHasChangedEvenet) _boardHasChangedEvenet->Raise();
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
  if (_undoMovementEvent) _undoMovementEvent->AddListener([this] { UndoMovement(); }, owner);
  if (_movementRecordGameEvent) {
    _movementRecordGameEvent->AddListener(
        [this](MovementRecord& record) { RecordMovement(record); }, owner);
  }
  if (_newLevelEvent) _newLevelEvent->AddListener([this] { OnNewLevel(); }, owner);
  if (_levelCompletedEvent)
    _levelCompletedEvent->AddListener([this] { OnLevelCompleted(); }, owner);
  RaiseUpdateUI();
}

void MovementHistoryController::OnDisable() {
  if (_undoMovementEvent) _undoMovementEvent->RemoveListener(this);
  if (_movementRecordGameEvent) _movementRecordGameEvent->RemoveListener(this);
  if (_newLevelEvent) _newLevelEvent->RemoveListener(this);
  if (_levelCompletedEvent) _levelCompletedEvent->RemoveListener(this);
}

bool MovementHistoryController::HasMovementInHistory() const {
  return _hasMovementInHistory && _hasMovementInHistory->Value();
}

void MovementHistoryController::SetHasMovementInHistory(bool value) {
  if (_hasMovementInHistory) _hasMovementInHistory->SetValue(value);
}

void MovementHistoryController::RaiseUpdateUI() {
  if (_updateUIEvent) _updateUIEvent->Raise();
}

}  // namespace lastpiece
