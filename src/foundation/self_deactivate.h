#pragma once

#include "engine/core/component.h"

namespace lastpiece {

// Switches its own object off; the windows' closing animation ends with it.
class SelfDeactivate : public engine::Behaviour {
 public:
  void Deactivate();
};

}  // namespace lastpiece
