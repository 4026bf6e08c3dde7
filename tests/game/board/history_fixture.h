#pragma once

#include "board/movement_history_controller.h"
#include "board/movement_record.h"
#include "board_fixture.h"
#include "engine/tween/transform_tweens.h"

namespace lastpiece {

// A board with the move history; captures are made the way a dropped piece makes them.
class HistoryFixture : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    engine::GameObject* go = engine::GameObject::Create("History", nullptr, false);
    history = go->AddComponent<MovementHistoryController>();
    history->_movementRecordGameEvent = &records;
    history->_undoMovementEvent = &undo;
    history->_newLevelEvent = &newLevel;
    history->_updateUIEvent = &updateUI;
    history->_levelCompletedEvent = &levelCompleted;
    history->_boardHasChangedEvenet = &boardHasChanged;
    history->_hasMovementInHistory = &hasMovement;
    history->_levelCompleted = &solvedThisLoad;
    // The level loader marks the load solved first thing when it hears the solve.
    levelCompleted.AddListener([this] { solvedThisLoad.SetValue(true); });
    updateUI.AddListener([this] { ++redraws; });
    go->SetActive(true);
  }

  // These assets go before the base's runtime does, so the objects that use them go first.
  void TearDown() override { engine::Engine::Current().Reset(); }

  // Moves `mover` onto (x, y) capturing what stands there, and announces it. Returns whether a
  // piece was taken. The piece is set down on the cell at once unless `slideSeconds` is given.
  bool Capture(ChessPiece* mover, int x, int y, float slideSeconds = 0) {
    const engine::Vec2 old = mover->GetCurrentBoardPosition();
    mover->SetResetPosition(Centre(x, y));
    ChessPiece* taken = board->RemoveBoardPiece(x, y);
    if (taken == nullptr) return false;
    MovementRecord record;
    record.startPiece = mover->gameObject();
    record.endPiece = taken->gameObject();
    record.startPos = Centre(static_cast<int>(old.x), static_cast<int>(old.y));
    record.endPos = Centre(x, y);
    records.Raise(record);
    if (slideSeconds > 0) {
      engine::TweenPosition(mover->transform(), Centre(x, y), slideSeconds);
    } else {
      mover->transform().SetPosition(Centre(x, y));
    }
    return true;
  }

  MovementRecordGameEvent records;
  engine::GameEvent undo{"Undo"};
  engine::GameEvent newLevel{"NewLevel"};
  engine::BoolVariable hasMovement{"HasMovementInHistory"};
  engine::BoolVariable solvedThisLoad{"LevelCompleted"};
  int redraws = 0;
  MovementHistoryController* history = nullptr;
};

}  // namespace lastpiece
