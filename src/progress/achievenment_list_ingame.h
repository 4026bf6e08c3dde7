#pragma once

#include <memory>

#include "engine/assets/game_event.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "progress/achievement_so.h"
#include "progress/achievement_state.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lastpiece::Orvel::Achievement {

// The achievements page: one row per achievement that has a state, rebuilt whenever the
// achievements manager refreshes the list and, while the page is enabled, on a language change.
// Asks the manager for a progress update when created, which builds the rows.
class AchievenmentListIngame : public engine::Behaviour {
 public:
  // Screen data.
  engine::GameObject* _scrollContent = nullptr;
  std::shared_ptr<const engine::Template> _achievementListItemTemplate;
  engine::GameEvent* _updateAchievenmentListInGameEvent = nullptr;
  engine::GameEvent* updateAchievementsProgressEvent = nullptr;

  void UpdateUpdateAchievementListInGame();
  void AddAchievementToUI(AchievementSO* achievement, std::shared_ptr<AchievementState> state);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int _languageListener = -1;
};

}  // namespace lastpiece::Orvel::Achievement
