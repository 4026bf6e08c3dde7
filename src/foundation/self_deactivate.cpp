/*
 * Lets a caller switch the component's own object off without destroying it.
 */
#include "foundation/self_deactivate.h"

#include "engine/core/game_object.h"

namespace lastpiece {

void SelfDeactivate::Deactivate() {
  gameObject()->SetActive(false);
}

}  // namespace lastpiece
