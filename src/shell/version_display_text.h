#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class UIText;
}  // namespace engine

namespace lastpiece {

// Shows "v" and the app's version on the label of its own object.
class VersionDisplayText : public engine::Behaviour {
 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Handle<engine::UIText> _text;
};

}  // namespace lastpiece
