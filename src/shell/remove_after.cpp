/*
 * Counts _removeAfter itself down, so changing the field while it runs moves the removal.
 */
#include "shell/remove_after.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace lastpiece {

void RemoveAfter::Update() {
  _removeAfter -= engine::Time::deltaTime();
  if (_removeAfter <= 0) engine::Destroy(gameObject());
}

}  // namespace lastpiece
