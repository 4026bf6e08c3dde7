#pragma once

#include <memory>
#include <string>

#include "engine/assets/game_event_t.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace lastpiece {

// Turns every diagnostic message into a banner of its own under the panel. Lives for the
// process; messages raised while it is disabled are lost.
class DebugMessageDisplay : public engine::Behaviour {
 public:
  bool enable = true;  // false: messages are dropped
  engine::Handle<engine::Transform> _messagesPanelTransform;
  std::shared_ptr<const engine::Template> _bannerTemplate;  // carries a DebugMessageBanner
  engine::StringGameEvent* _displayDebugMessageEvent = nullptr;
  float _displayMessageDuration = 2.0f;

  void ShowDebugMessage(const std::string& message);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lastpiece
