/*
 * Climbs from an object through its ancestors until an enabled group refuses interaction; with no
 * such group the answer is true.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {

bool CanvasGroup::InteractableAt(const GameObject* go) {
  bool interactable = true;
  for (; go && interactable; go = go->parent()) {
    go->ForEachComponent<CanvasGroup>([&interactable](const CanvasGroup* g) {
      if (g->isActiveAndEnabled() && !g->interactable) interactable = false;
    });
  }
  return interactable;
}

}  // namespace engine
