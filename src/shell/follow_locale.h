#pragma once

#include <functional>

#include "engine/core/component.h"

namespace lastpiece {

// Keeps a text made at build time in the selected language: `relabel` runs after every change
// of locale while the object is shown, and when it is shown again, so a hidden window catches
// up with a change it missed.
class FollowLocale : public engine::Behaviour {
 public:
  std::function<void()> relabel;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Relabel();

  int listener_ = 0;
};

}  // namespace lastpiece
