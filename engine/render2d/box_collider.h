#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A box in the object's local space (so it turns and scales with the object) that the pointer
// can hit. See PointerDispatch for who gets the events.
class BoxCollider2D : public Behaviour {
 public:
  Vec2 size{1, 1};
  Vec2 offset;

  bool OverlapPoint(Vec2 world) const;

  // Enabled colliders on active objects, in no particular order.
  static const std::vector<BoxCollider2D*>& Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
