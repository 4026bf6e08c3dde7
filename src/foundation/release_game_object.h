#pragma once

#include "engine/core/component.h"

namespace lastpiece {

// Hands its own object back to the pool a set time after each enabling.
class ReleaseGameObject : public engine::Behaviour {
 public:
  // Screen data.
  float _releaseAfter = 1.0f;  // seconds

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float _timer = 0;
};

}  // namespace lastpiece
