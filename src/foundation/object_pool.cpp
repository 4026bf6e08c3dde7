/*
 * Keeps a list of copies for each template, keyed by instance ID, and hands out an inactive one
 * before making another. Releasing a copy normally just deactivates it, which is what marks it as
 * free; no separate free list exists. Destroyed copies are dropped when a search comes across
 * them.
 */
#include "foundation/object_pool.h"

namespace lastpiece {

engine::GameObject* ObjectPool::GetGameObject(const engine::Template* original,
                                              engine::Vec3 position, float eulerZ,
                                              bool forceInstantiate) {
  if (original == nullptr) return nullptr;
  const int key = original->GetInstanceID();
  auto found = _pooledGODic.find(key);
  if (found == _pooledGODic.end()) {
    _pooledKeyList.push_back(key);
    found = _pooledGODic.emplace(key, std::vector<engine::Handle<engine::GameObject>>{}).first;
  }
  auto& copies = found->second;
  if (!forceInstantiate) {
    // Going backwards, an erase shifts only entries already visited. With A inactive, B destroyed
    // and C active, C is passed over, B is erased and A is reused.
    for (auto i = copies.size(); i-- > 0;) {
      engine::GameObject* copy = copies[i].get();
      if (copy == nullptr || copy->destroyed()) {
        copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      if (!copy->activeSelf()) {
        // Placed before it is activated, so code run on enabling sees the new position.
        copy->transform().SetPosition(position);
        copy->transform().SetEulerZ(eulerZ);
        copy->SetActive(true);
        return copy;
      }
    }
  }
  engine::GameObject* copy = engine::Instantiate(*original, position, eulerZ, &_Transform(), true);
  // Forced copies are listed too, so later calls can reuse them.
  if (copy != nullptr) copies.emplace_back(copy);
  return copy;
}

void ObjectPool::ReleaseGameObject(engine::GameObject* go, bool destroy) {
  if (go == nullptr) return;
  if (destroy) {
    engine::Destroy(go);
  } else {
    go->SetActive(false);
  }
}

int ObjectPool::GetActivePooledObjectCount() const {
  int count = 0;
  for (const int key : _pooledKeyList) {
    const auto found = _pooledGODic.find(key);
    if (found == _pooledGODic.end()) continue;
    for (const auto& copy : found->second) {
      if (copy && copy->activeInHierarchy()) ++count;
    }
  }
  return count;
}

}  // namespace lastpiece
