#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {

bool CanvasGroup::InteractableAt(const GameObject* go) {
  for (; go; go = go->parent()) {
    for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
      if (g->isActiveAndEnabled() && !g->interactable) return false;
    }
  }
  return true;
}

}  // namespace engine
