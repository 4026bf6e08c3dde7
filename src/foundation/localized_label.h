#pragma once

#include "engine/core/component.h"
#include "engine/localization/localized_string.h"

namespace engine {
class UIText;
}  // namespace engine

namespace lastpiece {

// Keeps the label on its own object showing one localized string, in whatever language is
// selected now or later.
class LocalizedLabel : public engine::Behaviour {
 public:
  // Screen data, set before the object wakes.
  engine::LocalizedString text;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::UIText* _label = nullptr;
  int _handler = 0;
};

}  // namespace lastpiece
