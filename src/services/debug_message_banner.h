#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class CanvasGroup;
class UIText;
}  // namespace engine

namespace lastpiece {

// One diagnostic message on screen: fades in over 15% of its duration, stays, fades out over the
// last 15%, then removes itself. Without a fading group it neither fades nor goes.
class DebugMessageBanner : public engine::Behaviour {
 public:
  engine::Handle<engine::UIText> _text;
  engine::Handle<engine::CanvasGroup> _canvasGroup;  // the object's own when not set

  void ShowMessage(const std::string& message, float duration);
  void FadeOut();

  float displayDuration() const { return _displayDuration; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  static constexpr float kFadeShare = 0.15f;
  float _displayDuration = 0;
};

}  // namespace lastpiece
