#pragma once

#include "engine/core/component.h"

namespace engine {
class Animator;
}

namespace lastpiece {

// Plays the tutorial animation of its object.
class TutorialController : public engine::Behaviour {
 public:
  static constexpr const char* kPlayTrigger = "Play";

  void PlayTutotorial();

 protected:
  void Awake() override;

 private:
  engine::Animator* _animator = nullptr;
};

}  // namespace lastpiece
