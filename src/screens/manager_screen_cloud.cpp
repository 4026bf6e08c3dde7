#include "screens/manager_screen_cloud.h"

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/game_object.h"
#include "engine/storage/save_store.h"
#include "foundation/shared_assets.h"
#include "progress/play_cloud_data_manager.h"

namespace lastpiece {

PlayCloudDataManager* BuildPlayCloudDataManagerObject() {
  using engine::BoolVariable;
  using engine::GameEvent;
  using engine::StringVariable;
  // Built inactive so that every field is in place before it wakes.
  engine::GameObject* go = engine::GameObject::Create("PlayCloudDataManager", nullptr, false);
  auto* m = go->AddComponent<PlayCloudDataManager>();
  // Kept, so that uploads and the reset's deletion go on past the first screen.
  m->_dontDestroyOnLoad = true;
  m->_loadingSave = &Shared<BoolVariable>("loadingSave");
  m->_isLoggingIn = &Shared<BoolVariable>("isLoggingIn");
  m->isSaving = &Shared<BoolVariable>("isSaving");
  m->totalPlaytime = &Shared<engine::FloatVariable>("totalPlaytime");
  m->loadingAchievementStates = &Shared<BoolVariable>("loadingAchievementStates");
  m->_saveGameHasLoaded = &Shared<GameEvent>("saveGameHasLoaded");
  m->_saveToCloud = &Shared<GameEvent>("saveToCloud");
  m->_loadFromCloud = &Shared<GameEvent>("loadFromCloud");
  m->loadGameDataEvent = &Shared<GameEvent>("loadGameDataEvent");
  m->_displayDebugMessageEvent = &Shared<engine::StringGameEvent>("displayDebugMessageEvent");
  m->_deleteSavedGamesEvent = &Shared<GameEvent>("deleteSavedGamesEvent");
  m->loadAchievementStatesEvent = &Shared<GameEvent>("loadAchievementStatesEvent");
  m->_saveFileName = &Shared<StringVariable>("saveFileName");
  m->_oldSaveFileName = &Shared<StringVariable>("oldSaveFileName");
  if (m->_saveFileName->Value().empty()) {
    m->_saveFileName->SetValue(std::string(engine::SaveStore::kDefaultFileName));
  }
  if (m->_oldSaveFileName->Value().empty()) m->_oldSaveFileName->SetValue(kOldSaveFileName);
  go->SetActive(true);
  return m;
}

}  // namespace lastpiece
