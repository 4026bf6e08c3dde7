#pragma once

#include <string>

#include "engine/assets/game_event_t.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lastpiece {

// One capture: where the capturing piece came from, where the captured piece stood, and both
// piece objects (the captured one is only deactivated, so an undo can bring it back).
struct MovementRecord {
  engine::Vec3 startPos;
  engine::Vec3 endPos;
  engine::Handle<engine::GameObject> startPiece;
  engine::Handle<engine::GameObject> endPiece;
};

// Announces each capture; listeners receive the raiser's own record.
class MovementRecordGameEvent : public engine::GameEventT<MovementRecord> {
 public:
  explicit MovementRecordGameEvent(std::string name = "MovementRecordGameEvent")
      : GameEventT(std::move(name)) {}
};

}  // namespace lastpiece
