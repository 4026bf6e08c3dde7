#pragma once

#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/template.h"
#include "foundation/singleton_mono_behavior.h"

namespace lastpiece {

// Reuses inactive copies of template objects so short-lived objects are not made and destroyed
// again and again. Copies live under the pool's own object and go with it.
class ObjectPool : public SingletonMonoBehavior<ObjectPool> {
 public:
  // An active copy at the position and rotation (degrees about Z): the newest inactive copy of
  // the template unless forceInstantiate, else a new one. Null for a null template.
  engine::GameObject* GetGameObject(const engine::Template* original, engine::Vec3 position,
                                    float eulerZ, bool forceInstantiate);
  // Hands a copy back: destroy it, or just deactivate it for reuse.
  void ReleaseGameObject(engine::GameObject* go, bool destroy);
  // Copies over all templates that still exist and are active in the hierarchy.
  int GetActivePooledObjectCount() const;

 private:
  std::vector<int> _pooledKeyList;
  std::map<int, std::vector<engine::Handle<engine::GameObject>>> _pooledGODic;
};

}  // namespace lastpiece
