#include "progress/achievenment_list_ingame.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/optional_wiring.h"
#include "progress/achievement_manager.h"
#include "progress/achievement_ui.h"
#include "progress/language_manager.h"

namespace lastpiece::Orvel::Achievement {

void AchievenmentListIngame::Awake() {
  Listen(
      _updateAchievenmentListInGameEvent, [this] { UpdateUpdateAchievementListInGame(); }, this);
  // The manager's progress update ends with a list refresh, so the rows are built here.
  Raise(updateAchievementsProgressEvent);
}

void AchievenmentListIngame::OnEnable() {
  if (!Singleton<LanguageManager>::instanceExists()) return;
  LanguageManager::onLanguageChange.RemoveListener(_languageListener);
  _languageListener = LanguageManager::onLanguageChange.AddListener(
      [this] { UpdateUpdateAchievementListInGame(); });
}

void AchievenmentListIngame::OnDisable() {
  if (!Singleton<LanguageManager>::instanceExists()) return;
  LanguageManager::onLanguageChange.RemoveListener(_languageListener);
  _languageListener = -1;
}

void AchievenmentListIngame::OnDestroy() {
  StopListening(_updateAchievenmentListInGameEvent, this);
  // A listener left by a manager that was gone at disable must not outlive the page.
  LanguageManager::onLanguageChange.RemoveListener(_languageListener);
}

void AchievenmentListIngame::UpdateUpdateAchievementListInGame() {
  if (!_scrollContent) return;
  for (engine::GameObject* child : _scrollContent->children()) {
    // Out of the layout at once; the object itself goes at the end of the frame.
    child->SetActive(false);
    engine::Destroy(child);
  }
  const AchievementManager* manager = AchievementManager::Instance();
  for (AchievementSO* achievement : manager->AchievementList) {
    if (!achievement) continue;
    if (std::shared_ptr<AchievementState> state = manager->States.Shared(achievement->Key)) {
      AddAchievementToUI(achievement, std::move(state));
    }
  }
}

void AchievenmentListIngame::AddAchievementToUI(AchievementSO* achievement,
                                                std::shared_ptr<AchievementState> state) {
  if (!_achievementListItemTemplate) return;
  engine::GameObject* row = engine::Instantiate(*_achievementListItemTemplate);
  if (auto* ui = row->GetComponent<AchievementUI>()) ui->Configure(achievement, std::move(state));
  row->SetParent(_scrollContent, true);
  row->transform().SetLocalScale({1, 1, 1});
}

}  // namespace lastpiece::Orvel::Achievement
