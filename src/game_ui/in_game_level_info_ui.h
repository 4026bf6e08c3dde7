#pragma once

#include <string>

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "game_ui/followed_string.h"

namespace engine {
class CanvasGroup;
class UIImage;
class UIText;
}  // namespace engine

namespace lastpiece {

class LevelsSO;

// The level header of the game screen: the set's icon and "NAME #n", faded in when a puzzle
// loads or the piece name gives way, faded out at a solve or while a piece name shows.
class InGameLevelInfoUI : public engine::Behaviour {
 public:
  // Screen data.
  float _fadeDuration = 0.4f;
  engine::UIImage* _levelIcon = nullptr;
  engine::UIText* _levelText = nullptr;
  LevelsSO* _currentLevel = nullptr;
  engine::IntVariable* _currentLevelIndex = nullptr;
  engine::GameEvent* _updateUIEvent = nullptr;
  engine::GameEvent* _levelCompletedEvent = nullptr;
  engine::GameEvent* _newLevelEvent = nullptr;
  engine::GameEvent* _showLevelInfoEvent = nullptr;
  engine::GameEvent* _hideLevelInfoEvent = nullptr;

  void UpdateUI();
  void UpdateLevelText(const std::string& setName);
  void FadeIn();
  void FadeOut();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FadeTo(float alpha);
  void FollowCurrentSetName();

  engine::CanvasGroup* _canvasGroup = nullptr;
  FollowedString _followedName;
  engine::Tween _fade;
};

}  // namespace lastpiece
