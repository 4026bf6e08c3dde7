/*
 * Restarts its countdown at each enabling, so a reused copy gets its full time before it is
 * deactivated again.
 */
#include "foundation/release_game_object.h"

#include "engine/core/time.h"
#include "foundation/object_pool.h"

namespace lastpiece {

void ReleaseGameObject::OnEnable() {
  _timer = _releaseAfter;
}

void ReleaseGameObject::Update() {
  _timer -= engine::Time::deltaTime();
  if (_timer <= 0) ObjectPool::Instance()->ReleaseGameObject(gameObject(), false);
}

}  // namespace lastpiece
