/*
 * Runs one message through its life: ShowMessage starts the fade-in and schedules FadeOut, whose
 * finished tween destroys the object.
 */
#include "services/debug_message_banner.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"

namespace lastpiece {

void DebugMessageBanner::Awake() {
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
}

void DebugMessageBanner::OnEnable() {
  // Starts clear, so that the fade-in has something to rise from.
  if (engine::CanvasGroup* group = _canvasGroup.get()) group->alpha = 0;
}

void DebugMessageBanner::ShowMessage(const std::string& message, float duration) {
  _displayDuration = duration;
  if (engine::UIText* text = _text.get()) text->text = message;
  engine::CanvasGroup* group = _canvasGroup.get();
  if (!group) return;
  engine::TweenAlpha(*group, 1, kFadeShare * duration);
  // For a duration of 2 seconds the fade-in ends at 0.3, FadeOut starts at 1.7 and the banner goes
  // at 2.0.
  Invoke([this] { FadeOut(); }, (1 - kFadeShare) * duration);
}

void DebugMessageBanner::FadeOut() {
  engine::CanvasGroup* group = _canvasGroup.get();
  if (!group) return;
  engine::GameObject* banner = gameObject();
  engine::TweenAlpha(*group, 0, kFadeShare * _displayDuration).OnComplete([banner] {
    engine::Destroy(banner);
  });
}

}  // namespace lastpiece
