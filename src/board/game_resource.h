#pragma once

#include "board/resource_manager.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Transform;
}

namespace lastpiece {

// One coin token: made where coins are earned, it hands itself to the ResourceManager on its
// first frame, which flies its value to the coin counter.
class GameResource : public engine::Behaviour {
 public:
  ResourceManager::ResourceType resourceType = ResourceManager::ResourceType::Coin;
  int value = 1;  // the coins it pays
  // Its world position is the first control point of the flight curve.
  engine::Handle<engine::Transform> controlPointIn;

  // Handed to the manager, which now owes its value.
  bool collected() const { return _collected; }

 protected:
  void Start() override;

 private:
  friend class ResourceManager;
  bool _collected = false;
};

}  // namespace lastpiece
