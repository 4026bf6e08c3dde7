#pragma once

#include "engine/assets/game_event.h"
#include "engine/core/component.h"

namespace lastpiece {

// The reset confirmation's action: asks the save system and its partners to forget all
// progress.
class ResetSavedDataConfirmationWindowController : public engine::Behaviour {
 public:
  // Screen data.
  engine::GameEvent* _deleteSavedGamesEvent = nullptr;

  void DeleteSavedGames();
};

}  // namespace lastpiece
