#include "foundation/localized_label.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"

namespace lastpiece {

void LocalizedLabel::Awake() {
  _label = GetComponent<engine::UIText>();
  _handler = text.AddStringChanged([this](const std::string& localized) {
    if (_label) _label->text = localized;
  });
}

void LocalizedLabel::OnDestroy() {
  text.RemoveStringChanged(_handler);
}

}  // namespace lastpiece
