/*
 * Creates the cloud manager and connects it to the shared flags, events and save file names, then
 * wakes it. Progress flags such as loading and signing in are the same objects the intro is given,
 * so what the manager writes there is visible to the intro without a direct link between them.
 */
#include "screens/manager_screen_cloud.h"

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/game_object.h"
#include "foundation/shared_keys.h"
#include "progress/play_cloud_data_manager.h"
#include "puzzle/run_time_game_data.h"
#include "screens/game_content.h"

namespace lastpiece {

PlayCloudDataManager* BuildPlayCloudDataManagerObject(const GameContent& content) {
  // Built inactive so that every field is in place before it wakes.
  engine::GameObject* go = engine::GameObject::Create("PlayCloudDataManager", nullptr, false);
  auto* m = go->AddComponent<PlayCloudDataManager>();
  // Kept, so that uploads and the reset's deletion go on past the first screen.
  m->_dontDestroyOnLoad = true;
  m->_loadingSave = &Shared(keys::loadingSave);
  m->_isLoggingIn = &Shared(keys::isLoggingIn);
  m->isSaving = &Shared(keys::isSaving);
  m->totalPlaytime = &Shared(keys::totalPlaytime);
  m->loadingAchievementStates = &Shared(keys::loadingAchievementStates);
  m->_saveGameHasLoaded = &Shared(keys::saveGameHasLoaded);
  m->_saveToCloud = &Shared(keys::saveToCloud);
  m->_loadFromCloud = &Shared(keys::loadFromCloud);
  m->loadGameDataEvent = &Shared(keys::loadGameDataEvent);
  m->_displayDebugMessageEvent = &Shared(keys::displayDebugMessageEvent);
  m->_deleteSavedGamesEvent = &Shared(keys::deleteSavedGamesEvent);
  m->loadAchievementStatesEvent = &Shared(keys::loadAchievementStatesEvent);
  // The file names are passed as variables, not as text, so a value set later under the same key
  // is seen here too.
  m->_saveFileName = &Shared(keys::saveFileName);
  m->_oldSaveFileName = &Shared(keys::oldSaveFileName);
  // Must follow the creation of the save store, because the field is read once, now.
  m->saveStore = content.runTimeGameData->saveStore;
  go->SetActive(true);
  return m;
}

}  // namespace lastpiece
