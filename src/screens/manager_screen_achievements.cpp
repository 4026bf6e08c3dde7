/*
 * Creates the achievement manager, gives it the content's achievements and connects it to the
 * shared events and variables before waking it. Those are passed by address, so the manager works
 * on the same objects as everyone else who looks up the same key.
 */
#include "screens/manager_screen_achievements.h"

#include "engine/core/game_object.h"
#include "foundation/shared_keys.h"
#include "progress/achievement_manager.h"
#include "puzzle/run_time_game_data.h"
#include "screens/game_content.h"

namespace lastpiece {

AchievementManager* BuildAchievementManagerObject(const GameContent& content) {
  // Built inactive so that every field is in place before it wakes.
  engine::GameObject* go = engine::GameObject::Create("AchievementManager", nullptr, false);
  auto* m = go->AddComponent<AchievementManager>();
  m->AchievementList = content.achievements;
  m->_updateAchievementsProgress = &Shared(keys::updateAchievementsProgress);
  m->_saveAchievementStates = &Shared(keys::saveAchievementStates);
  m->loadAchievementStatesEvent = &Shared(keys::loadAchievementStatesEvent);
  m->_displayDebugMessageEvent = &Shared(keys::displayDebugMessageEvent);
  m->_updateAchievenmentListInGameEvent = &Shared(keys::updateAchievenmentListInGameEvent);
  m->_updateUIEvent = &Shared(keys::updateUIEvent);
  m->loadingAchievementStates = &Shared(keys::loadingAchievementStates);
  m->backupSaveFileName = &Shared(keys::backupSaveFileName);
  // Takes the store as it stands at this moment, so the game data must have been given its store
  // before this call.
  m->saveStore = content.runTimeGameData->saveStore;
  go->SetActive(true);
  return m;
}

}  // namespace lastpiece
