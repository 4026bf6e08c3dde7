#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Whether a press at the screen point lands on a UI target inside `view`'s subtree: what lets a
// view that scrolls by dragging take the gesture.
bool PressLandsIn(const GameObject* view, Vec2 screen);

}  // namespace engine
