#pragma once

#include <memory>

#include "engine/assets/game_event.h"
#include "engine/core/component.h"
#include "engine/render2d/sprite.h"
#include "foundation/progress_bar.h"
#include "progress/achievement_so.h"
#include "progress/achievement_state.h"

namespace engine {
class Button;
class GameObject;
class UIImage;
class UIText;
}  // namespace engine

namespace lastpiece {

// One row of the achievement list: title, description, progress bar and text, and the claim
// button, drawn from the definition and the manager's own state object. A claim the service
// accepts marks the state claimed, plays the claim sound with the music lowered and has the
// states and the game data stored.
class AchievementUI : public engine::Behaviour {
 public:
  // Screen data.
  engine::UIText* _titleText = nullptr;
  engine::UIText* _descriptionText = nullptr;
  engine::UIText* _percentText = nullptr;
  engine::SpritePtr _lockedIconSprite;
  engine::UIImage* _icon = nullptr;
  ProgressBar* _progressBar = nullptr;
  engine::UIImage* _completedFillImage = nullptr;
  engine::GameObject* _claimButtonDisableGO = nullptr;
  engine::Button* _claimButtonEnable = nullptr;
  engine::GameObject* _checkIconGO = nullptr;
  engine::GameEvent* _saveGameDataEvent = nullptr;
  engine::GameEvent* _updateUIEvent = nullptr;
  engine::GameEvent* _saveAchievementStates = nullptr;

  void Configure(AchievementSO* achievement, std::shared_ptr<AchievementState> state);
  void ClaimAchievement();
  void UpdateUI();

  AchievementSO* achievement() const { return _achievement; }
  const std::shared_ptr<AchievementState>& state() const { return _state; }

 private:
  AchievementSO* _achievement = nullptr;
  std::shared_ptr<AchievementState> _state;
};

}  // namespace lastpiece
