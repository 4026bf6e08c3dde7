#pragma once

#include "engine/assets/game_event.h"
#include "engine/core/component.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {

// Asks the cloud manager to run its download sequence again when its screen starts.
class CloudDataLoader : public engine::Behaviour {
 public:
  engine::GameEvent* _loadFromCloud = nullptr;

 protected:
  void Start() override { Raise(_loadFromCloud); }
};

}  // namespace lastpiece
