#pragma once

#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lastpiece {

// Shows its icon exactly while the saving flag is up.
class SavingIndicator : public engine::Behaviour {
 public:
  engine::BoolVariable* isSaving = nullptr;
  engine::Handle<engine::GameObject> iconGO;

 protected:
  void Update() override;
};

}  // namespace lastpiece
