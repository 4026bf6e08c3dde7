#include "screens/manager_screen_save.h"

#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "foundation/shared_assets.h"
#include "progress/language_manager.h"
#include "progress/save_configuration.h"

namespace lastpiece {
namespace {

using engine::BoolVariable;
using engine::GameEvent;
using engine::IntVariable;
using engine::StringVariable;

void WireSaveSystem(SaveSystem& s, const GameContent& content) {
  s._loadDataOnAwake = true;
  s._runtimeGameData = content.runTimeGameData;
  s._chessBoardThemeLibrary = content.themes.library;
  s._isFirstTimePlaying = &Shared<BoolVariable>("isFirstTimePlaying");
  s._hasItBeenReviewed = &Shared<BoolVariable>("hasItBeenReviewed");
  s._showTimer = &Shared<BoolVariable>("showTimer");
  s._lastSolvedLevelEasy = &Shared<IntVariable>("lastSolvedLevelEasy");
  s._lastSolvedLevelIntermediate = &Shared<IntVariable>("lastSolvedLevelIntermediate");
  s._lastSolvedLevelAdvanced = &Shared<IntVariable>("lastSolvedLevelAdvanced");
  s._lastSolvedLevelExpert = &Shared<IntVariable>("lastSolvedLevelExpert");
  s.backupSaveFileName = &Shared<StringVariable>("backupSaveFileName");
  s._coinAmount = &Shared<IntVariable>("coinAmount");
  s.isSaving = &Shared<BoolVariable>("isSaving");
  s._savePuzzleInstanceGameEvent = &Shared<PuzzleInstanceGameEvent>("savePuzzleInstanceGameEvent");
  s._saveGameSettingsEvent = &Shared<GameEvent>("saveGameSettingsEvent");
  s._loadGameSettingsEvent = &Shared<GameEvent>("loadGameSettingsEvent");
  s._loadGameSettingsFromSaveFileEvent = &Shared<GameEvent>("loadGameSettingsFromSaveFileEvent");
  s._closeAllOpenWindowsEvent = &Shared<GameEvent>("closeAllOpenWindowsEvent");
  s._updatePuzzleListEvent = &Shared<GameEvent>("updatePuzzleListEvent");
  s._removeCoinsEvent = &Shared<engine::IntGameEvent>("removeCoinsEvent");
  s._saveGameSettingsOnSaveFileEvent = &Shared<GameEvent>("saveGameSettingsOnSaveFileEvent");
  s._displayDebugMessageEvent = &Shared<engine::StringGameEvent>("displayDebugMessageEvent");
  s._deleteSavedGamesEvent = &Shared<GameEvent>("deleteSavedGamesEvent");
  s._saveToCloud = &Shared<GameEvent>("saveToCloud");
  s.loadGameDataEvent = &Shared<GameEvent>("loadGameDataEvent");
  s.loadGameStatsEvent = &Shared<GameEvent>("loadGameStatsEvent");
  s.oldSaveFileName = &Shared<StringVariable>("oldSaveFileName");
}

}  // namespace

SaveSystem* BuildSaveObjects(const GameContent& content, const SaveObjectsSetup& setup) {
  // The load applies the stored language, so the manager must be there first.
  engine::GameObject::Create("[LanguageManager]")->AddComponent<LanguageManager>();

  SaveConfiguration configuration;
  std::shared_ptr<engine::SaveStore> store = setup.store;
  try {
    configuration = ReadSaveConfiguration(setup.configuration.empty()
                                              ? std::filesystem::path(LP_CONTENT_DIR) / "save.json"
                                              : setup.configuration);
    if (!store) {
      store = std::make_shared<engine::SaveStore>(engine::DataFolder::Path(),
                                                  configuration.saveFileName);
    }
  } catch (const std::exception& e) {
    // The load still applies the defaults and the system language.
    engine::Log::Error(std::string("Saving: progress will not be kept: ") + e.what());
  }
  if (store) {
    content.runTimeGameData->saveStore = store;
    Shared<StringVariable>("backupSaveFileName").SetValue(store->DefaultFileName());
  }
  Shared<StringVariable>("oldSaveFileName").SetValue(configuration.olderSaveFileName);

  // Built inactive so that every field is in place before it wakes and loads.
  engine::GameObject* go = engine::GameObject::Create("SaveSystem", nullptr, false);
  auto* saveSystem = go->AddComponent<SaveSystem>();
  WireSaveSystem(*saveSystem, content);
  saveSystem->saveStore = std::move(store);
  saveSystem->legacySavePassword = std::move(configuration.olderSavePassword);
  go->SetActive(true);
  return saveSystem;
}

}  // namespace lastpiece
