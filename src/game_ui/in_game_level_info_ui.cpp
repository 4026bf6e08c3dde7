/*
 * Keeps the header's icon and text in step with the current set while the component is enabled,
 * and fades the header through one canvas group. Each fade-in refreshes the content first; the
 * text comes through the followed string, whose callback adds the puzzle number. Events are bound
 * on enable and released on disable, so the two lists of channels must match.
 */
#include "game_ui/in_game_level_info_ui.h"

#include "engine/core/game_object.h"
#include "engine/localization/text_case.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/optional_wiring.h"
#include "puzzle/levels_so.h"

namespace lastpiece {

void InGameLevelInfoUI::Awake() {
  _canvasGroup = GetComponent<engine::CanvasGroup>();
}

void InGameLevelInfoUI::Start() {
  // The header starts transparent and waits for a fade-in event.
  if (_canvasGroup) _canvasGroup->alpha = 0;
}

void InGameLevelInfoUI::OnEnable() {
  const engine::ListenerOwner owner{this, lifetime()};
  Listen(
      _updateUIEvent, [this] { UpdateUI(); }, owner);
  Listen(
      _showLevelInfoEvent, [this] { FadeIn(); }, owner);
  Listen(
      _newLevelEvent, [this] { FadeIn(); }, owner);
  Listen(
      _hideLevelInfoEvent, [this] { FadeOut(); }, owner);
  Listen(
      _levelCompletedEvent, [this] { FadeOut(); }, owner);
  FollowCurrentSetName();
}

void InGameLevelInfoUI::OnDisable() {
  // A channel missing here would still call into the header after it is disabled.
  for (engine::GameEvent* channel : {_updateUIEvent, _showLevelInfoEvent, _newLevelEvent,
                                     _hideLevelInfoEvent, _levelCompletedEvent}) {
    StopListening(channel, this);
  }
  _followedName.Stop();
}

void InGameLevelInfoUI::FollowCurrentSetName() {
  if (!_currentLevel) return;
  _followedName.Follow(_currentLevel->stringReference,
                       [this](const std::string& text) { UpdateLevelText(text); });
}

void InGameLevelInfoUI::UpdateLevelText(const std::string& setName) {
  if (!_levelText) return;
  const int index = _currentLevelIndex ? _currentLevelIndex->Value() : 0;
  // The stored index is 0-based: index 0 with the name "Animals" gives "ANIMALS #1".
  _levelText->text = engine::UpperCase(setName) + " #" + std::to_string(index + 1);
}

// The current set may have changed since the last puzzle (Next past a set's end).
void InGameLevelInfoUI::UpdateUI() {
  if (!_currentLevel) return;
  if (_levelIcon) _levelIcon->sprite = _currentLevel->icon;
  FollowCurrentSetName();
  // The puzzle number can change while the set name stays the same, so following the name alone is
  // not enough.
  _followedName.Refresh();
}

void InGameLevelInfoUI::FadeIn() {
  UpdateUI();
  FadeTo(1);
}

void InGameLevelInfoUI::FadeOut() {
  FadeTo(0);
}

// A new fade replaces one still running, so the two never pull against each other.
void InGameLevelInfoUI::FadeTo(float alpha) {
  if (!_canvasGroup) return;
  _fade.Kill();
  _fade = engine::TweenAlpha(*_canvasGroup, alpha, _fadeDuration);
}

}  // namespace lastpiece
