#pragma once

#include "engine/core/component.h"
#include "engine/localization/localized_string.h"

namespace lastpiece {

// Keeps the label on its own object showing one localized string, in whatever language is
// selected now or later.
class LocalizedLabel : public engine::Behaviour {
 public:
  // Shows `text` from now on: at once when a language is selected, and after every change.
  void Follow(const engine::LocalizedString& text);

 protected:
  void OnDestroy() override;

 private:
  engine::LocalizedString _text;
  int _handler = 0;
};

}  // namespace lastpiece
