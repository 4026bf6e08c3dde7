#pragma once

#include "engine/core/component.h"

namespace lastpiece {

// Destroys its object once _removeAfter seconds of frame time have passed.
class RemoveAfter : public engine::Behaviour {
 public:
  float _removeAfter = 1.0f;

 protected:
  void Update() override;
};

}  // namespace lastpiece
