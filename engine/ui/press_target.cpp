/*
 * Finds the topmost target under a screen point and climbs its parents until it meets the view
 * itself or runs out.
 */
#include "engine/ui/press_target.h"

#include "engine/core/game_object.h"
#include "engine/render2d/pointer_dispatch.h"

namespace engine {

bool PressLandsIn(const GameObject* view, Vec2 screen) {
  const PointerDispatch::Target target = PointerDispatch::TopmostAt(screen);
  if (!target.object || target.world) return false;
  for (const GameObject* go = target.object; go; go = go->parent()) {
    if (go == view) return true;
  }
  return false;
}

}  // namespace engine
