#pragma once

#include "engine/core/component.h"

namespace engine {

class GameObject;

// Fades and locks a UI subtree: the alphas of enabled groups on an object and its ancestors
// multiply the colours drawn below them; a group that is not interactable disables the
// widgets below it; one that does not block raycasts lets the pointer through its subtree.
class CanvasGroup final : public Behaviour {
 public:
  float alpha = 1;  // read clamped to 0..1
  bool interactable = true;
  bool blocksRaycasts = true;

  // Whether the enabled groups on the object and its ancestors all let widgets work.
  static bool InteractableAt(const GameObject* go);
};

}  // namespace engine
