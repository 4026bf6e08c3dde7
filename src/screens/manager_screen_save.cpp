#include "screens/manager_screen_save.h"

#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "foundation/game_folders.h"
#include "foundation/shared_keys.h"
#include "progress/language_manager.h"
#include "progress/save_configuration.h"
#include "screens/manager_screen_achievements.h"
#include "screens/manager_screen_stats.h"

namespace lastpiece {
namespace {

void WireSaveSystem(SaveSystem& s, const GameContent& content) {
  s._loadDataOnAwake = true;
  s._runtimeGameData = content.runTimeGameData;
  s._chessBoardThemeLibrary = content.themes.library;
  s._isFirstTimePlaying = &Shared(keys::isFirstTimePlaying);
  s._hasItBeenReviewed = &Shared(keys::hasItBeenReviewed);
  s._showTimer = &Shared(keys::showTimer);
  s._lastSolvedLevelEasy = &Shared(keys::lastSolvedLevelEasy);
  s._lastSolvedLevelIntermediate = &Shared(keys::lastSolvedLevelIntermediate);
  s._lastSolvedLevelAdvanced = &Shared(keys::lastSolvedLevelAdvanced);
  s._lastSolvedLevelExpert = &Shared(keys::lastSolvedLevelExpert);
  s.backupSaveFileName = &Shared(keys::backupSaveFileName);
  s._coinAmount = &Shared(keys::coinAmount);
  s.isSaving = &Shared(keys::isSaving);
  s._savePuzzleInstanceGameEvent = &Shared(keys::savePuzzleInstanceGameEvent);
  s._saveGameSettingsEvent = &Shared(keys::saveGameSettingsEvent);
  s._loadGameSettingsEvent = &Shared(keys::loadGameSettingsEvent);
  s._loadGameSettingsFromSaveFileEvent = &Shared(keys::loadGameSettingsFromSaveFileEvent);
  s._closeAllOpenWindowsEvent = &Shared(keys::closeAllOpenWindowsEvent);
  s._updatePuzzleListEvent = &Shared(keys::updatePuzzleListEvent);
  s._removeCoinsEvent = &Shared(keys::removeCoinsEvent);
  s._saveGameSettingsOnSaveFileEvent = &Shared(keys::saveGameSettingsOnSaveFileEvent);
  s._displayDebugMessageEvent = &Shared(keys::displayDebugMessageEvent);
  s._deleteSavedGamesEvent = &Shared(keys::deleteSavedGamesEvent);
  s._saveToCloud = &Shared(keys::saveToCloud);
  s.loadGameDataEvent = &Shared(keys::loadGameDataEvent);
  s.loadGameStatsEvent = &Shared(keys::loadGameStatsEvent);
  s.oldSaveFileName = &Shared(keys::oldSaveFileName);
}

}  // namespace

SaveSystem* BuildSaveObjects(const GameContent& content, const SaveObjectsSetup& setup) {
  // The load applies the stored language, so the manager must be there first.
  engine::GameObject::Create("[LanguageManager]")->AddComponent<LanguageManager>();

  SaveConfiguration configuration;
  std::shared_ptr<engine::SaveStore> store = setup.store;
  try {
    configuration = ReadSaveConfiguration(
        setup.configuration.empty() ? ContentFolder() / "save.json" : setup.configuration);
    if (!store) {
      store = std::make_shared<engine::SaveStore>(engine::DataFolder::Path(),
                                                  configuration.saveFileName);
    }
  } catch (const std::exception& e) {
    // The load still applies the defaults and the system language.
    engine::Log::Error(std::string("Saving: progress will not be kept: ") + e.what());
  }
  if (store) {
    // Saves come in the middle of play; the disk must not hold up a frame.
    store->WriteInBackground();
    content.runTimeGameData->saveStore = store;
    // The cloud copy is of the same file.
    Shared(keys::backupSaveFileName).SetValue(store->DefaultFileName());
    Shared(keys::saveFileName).SetValue(store->DefaultFileName());
  }
  if (!configuration.olderSaveFileName.empty()) {
    Shared(keys::oldSaveFileName).SetValue(configuration.olderSaveFileName);
  }

  // The statistics hear the end of the load below, and the achievements the statistics' end.
  BuildGameStatsManagerObject(content);
  BuildAchievementManagerObject(content);

  // Built inactive so that every field is in place before it wakes and loads.
  engine::GameObject* go = engine::GameObject::Create("SaveSystem", nullptr, false);
  auto* saveSystem = go->AddComponent<SaveSystem>();
  WireSaveSystem(*saveSystem, content);
  saveSystem->saveStore = std::move(store);
  saveSystem->legacySavePassword = std::move(configuration.olderSavePassword);
  go->SetActive(true);
  // Game-data saves (after a payout, from the game menu) keep the first-play flag.
  Shared(keys::saveGameDataEvent)
      .AddSceneListener([saveSystem] { saveSystem->SaveGameData(); },
                        {saveSystem, saveSystem->lifetime()});
  return saveSystem;
}

}  // namespace lastpiece
