#include "foundation/localized_label.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"

namespace lastpiece {

void LocalizedLabel::Follow(const engine::LocalizedString& text) {
  _text.RemoveStringChanged(_handler);
  _text = text;
  // Set up before the object wakes, so a label that never wakes must not be written either.
  _handler = _text.AddStringChanged([this, alive = lifetime()](const std::string& localized) {
    if (!alive) return;
    if (auto* label = GetComponent<engine::UIText>()) label->text = localized;
  });
}

void LocalizedLabel::OnDestroy() {
  _text.RemoveStringChanged(_handler);
}

}  // namespace lastpiece
