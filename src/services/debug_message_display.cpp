/*
 * Listens for diagnostic messages while enabled and instantiates a banner for each, which then
 * times its own display.
 */
#include "services/debug_message_display.h"

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "foundation/optional_wiring.h"
#include "services/debug_message_banner.h"

namespace lastpiece {

void DebugMessageDisplay::Awake() {
  engine::DontDestroyOnLoad(gameObject());  // its root, with the canvas above it
}

void DebugMessageDisplay::OnEnable() {
  // The last argument marks the listener as this object's, which is how OnDisable finds it again.
  Listen(
      _displayDebugMessageEvent, [this](const std::string& message) { ShowDebugMessage(message); },
      this);
}

void DebugMessageDisplay::OnDisable() {
  StopListening(_displayDebugMessageEvent, this);
}

void DebugMessageDisplay::ShowDebugMessage(const std::string& message) {
  // Checked before anything is instantiated, so a dropped message leaves no object on the panel.
  if (!enable || !_bannerTemplate) return;
  engine::GameObject* banner = engine::Instantiate(*_bannerTemplate, _messagesPanelTransform.get());
  if (auto* shown = banner->GetComponent<DebugMessageBanner>()) {
    shown->ShowMessage(message, _displayMessageDuration);
  }
}

}  // namespace lastpiece
