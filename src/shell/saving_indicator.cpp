/*
 * Polls the saving flag each frame and calls SetActive only when the icon's state differs from it.
 */
#include "shell/saving_indicator.h"

#include "engine/core/game_object.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {

void SavingIndicator::Update() {
  engine::GameObject* icon = iconGO.get();
  if (!icon) return;
  const bool saving = ValueOf(isSaving);
  if (icon->activeSelf() != saving) icon->SetActive(saving);
}

}  // namespace lastpiece
