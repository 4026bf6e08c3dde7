#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace lastpiece {

// The first-move arrow's picture along +x: a shaft stretched to the move's length and a head
// at its end, so that the arrow reaches from its piece to the target whatever the move.
class FirstMoveArrow : public engine::Behaviour {
 public:
  // Screen data.
  engine::Handle<engine::GameObject> _shaft;  // one world unit long from x = 0 at scale 1
  engine::Handle<engine::GameObject> _head;   // its base at x = 0, its tip at _headLength
  float _headLength = 0.3f;                   // world units
  float _tipGap = 0.3f;                       // the tip stops this short of the target's centre

  // Spans the arrow over `length` world units from its origin.
  void SetLength(float length);
};

}  // namespace lastpiece
