#pragma once

#include <stack>

#include "board/movement_record.h"
#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"

namespace lastpiece {

// Keeps the captures of the loaded puzzle and takes them back, most recent first.
class MovementHistoryController : public engine::Behaviour {
 public:
  // How long a capturing piece takes to slide back to its old cell.
  static constexpr float kReturnSeconds = 0.2f;

  // Screen data.
  MovementRecordGameEvent* _movementRecordGameEvent = nullptr;  // heard: a capture
  engine::GameEvent* _undoMovementEvent = nullptr;              // heard: undo request
  engine::GameEvent* _newLevelEvent = nullptr;                  // heard: a puzzle was loaded
  engine::GameEvent* _updateUIEvent = nullptr;                  // raised after every change
  engine::GameEvent* _levelCompletedEvent = nullptr;            // heard: solved
  engine::GameEvent* _boardHasChangedEvenet = nullptr;          // raised: board rebuild
  engine::BoolVariable* _hasMovementInHistory = nullptr;
  engine::BoolVariable* _levelCompleted = nullptr;

  void RecordMovement(MovementRecord& movementRecord);
  void UndoMovement();
  void OnNewLevel();
  void OnLevelCompleted();

  std::size_t recordCount() const { return _movementHistoryStack.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool HasMovementInHistory() const;
  void SetHasMovementInHistory(bool value);
  void RaiseUpdateUI();
  void Undo(const MovementRecord& record);

  std::stack<MovementRecord> _movementHistoryStack;
};

}  // namespace lastpiece
