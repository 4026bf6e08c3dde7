/*
 * Copies progress and settings between the save store and the shared variables and puzzle model,
 * driven by events. LoadGameData fixes the order: an older file is moved in first, then settings,
 * puzzle records, the first-play flag and the language are read, and the statistics are asked to
 * load. Saves requested before that are collected in _held and replayed at the end by
 * RunHeldSaves. A record that cannot be read leads to the backup, and failing that to fresh
 * progress.
 */
#include "progress/save_system.h"

#include <cctype>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "foundation/optional_wiring.h"
#include "progress/language_manager.h"
#include "progress/stored_values.h"

namespace lastpiece {
namespace {

// True for empty text too. The characters are taken as unsigned char because std::isspace is
// undefined for negative values.
bool IsBlank(const std::string& text) {
  for (unsigned char c : text) {
    if (!std::isspace(c)) return false;
  }
  return true;
}

// The four lists in load order.
constexpr std::shared_ptr<PuzzleInstanceList> (*kLists[])(RunTimeGameData&) = {
    [](RunTimeGameData& m) { return m.easyLevelPuzzleInstances; },
    [](RunTimeGameData& m) { return m.intermediateLevelPuzzleInstances; },
    [](RunTimeGameData& m) { return m.advancedLevelPuzzleInstances; },
    [](RunTimeGameData& m) { return m.expertLevelPuzzleInstances; },
};

}  // namespace

void SaveSystem::Awake() {
  static const bool hooked = [] {
    engine::Engine::AddResetHook(ClearLoaded);
    return true;
  }();
  (void)hooked;
  SingletonMonoBehavior<SaveSystem>::Awake();
  if (Instance() != this) return;  // a second copy, removing itself
  engine::DontDestroyOnLoad(gameObject());
  // These two subscriptions last from Awake to OnDestroy, so settings can be saved and data loaded
  // while the component is disabled. Those made in OnEnable end in OnDisable.
  Listen(
      _saveGameSettingsEvent, [this] { SaveGameSettings(); }, this);
  Listen(
      loadGameDataEvent, [this] { LoadGameData(); }, this);
  if (_loadDataOnAwake && !_saveGameAlreadyLoaded) LoadGameData();
}

void SaveSystem::OnEnable() {
  Listen(
      _loadGameSettingsEvent, [this] { LoadGameSettings(); }, this);
  Listen(
      _saveGameSettingsOnSaveFileEvent, [this] { SaveGameSettingsOnSaveFile(); }, this);
  Listen(
      _deleteSavedGamesEvent, [this] { DeleteSavedGames(); }, this);
  Listen(
      _savePuzzleInstanceGameEvent, [this](PuzzleInstance& record) { SavePuzzleInstance(record); },
      this);
  Listen(
      _loadGameSettingsFromSaveFileEvent, [this] { LoadGameSettingsFromSaveFile(); }, this);
  // Puts the chosen theme back into the model when the component is enabled again. Before a load
  // has set the guid there may be nothing to apply.
  if (IsBlank(_currentChessBoardThemeGuid) || !_chessBoardThemeLibrary || !_runtimeGameData ||
      !_runtimeGameData->currentChessBoardTheme) {
    return;
  }
  if (ChessBoardThemeSO* theme =
          _chessBoardThemeLibrary->GetChessBoardThemeFromGuid(_currentChessBoardThemeGuid)) {
    _runtimeGameData->currentChessBoardTheme->SetChessBoardTheme(*theme);
  }
}

void SaveSystem::OnDisable() {
  StopListening(_loadGameSettingsEvent, this);
  StopListening(_saveGameSettingsOnSaveFileEvent, this);
  StopListening(_deleteSavedGamesEvent, this);
  StopListening(_savePuzzleInstanceGameEvent, this);
  StopListening(_loadGameSettingsFromSaveFileEvent, this);
}

void SaveSystem::OnDestroy() {
  StopListening(_saveGameSettingsEvent, this);
  StopListening(loadGameDataEvent, this);
}

void SaveSystem::Post(const std::string& message) const {
  Raise(_displayDebugMessageEvent, message);
}

template <class T>
T SaveSystem::LoadSetting(const char* key, const T& defaultValue) const {
  return LoadStoredOrDefault(saveStore.get(), key, defaultValue, "SaveSystem");
}

bool SaveSystem::Store(const engine::SaveStore::Batch& batch, const char* what) const {
  return StoreAll(saveStore.get(), batch, "SaveSystem", what);
}

// Errors are logged and not passed on, so DeleteSavedGames carries on with its remaining files
// when one cannot be deleted.
void SaveSystem::DeleteFileIfExists(const std::string& fileName) const {
  if (!saveStore || fileName.empty()) return;
  try {
    if (saveStore->FileExists(fileName)) saveStore->DeleteFile(fileName);
  } catch (const std::exception& e) {
    engine::Log::Error("SaveSystem: " + fileName + " could not be deleted: " + e.what());
  }
}

// Loading and saving both walk this table, which keeps each variable tied to the same key in both
// directions.
std::array<std::pair<engine::IntVariable*, const char*>, 4> SaveSystem::LastSolvedNumbers() const {
  return {{{_lastSolvedLevelEasy, kLastSolvedLevelEasyKey},
           {_lastSolvedLevelIntermediate, kLastSolvedLevelIntermediateKey},
           {_lastSolvedLevelAdvanced, kLastSolvedLevelAdvancedKey},
           {_lastSolvedLevelExpert, kLastSolvedLevelExpertKey}}};
}

// With no backup name set, the save file's own name is used. DeleteSavedGames shows that the copy
// itself carries kBackupSuffix after this name.
std::string SaveSystem::BackupFileName() const {
  const std::string name = ValueOf(backupSaveFileName);
  return name.empty() && saveStore ? saveStore->DefaultFileName() : name;
}

void SaveSystem::LoadGameData() {
  if (!_runtimeGameData) return;
  Post("Loading game data...");
  // Must come before the first read, or the settings and records would be taken from a save file
  // that is not there yet.
  MigrateOlderSaveFile();
  LoadGameSettingsFromSaveFile();
  LoadGameSettings();
  if (!_runtimeGameData->easyLevelPuzzleInstances ||
      !_runtimeGameData->intermediateLevelPuzzleInstances ||
      !_runtimeGameData->advancedLevelPuzzleInstances ||
      !_runtimeGameData->expertLevelPuzzleInstances) {
    // One missing list is enough to rebuild the model, since the record loading below can only
    // fill entries that exist.
    _runtimeGameData->UpdateData();
  }
  for (auto list : kLists) LoadPuzzleInstances(list);
  SetValue(_isFirstTimePlaying, LoadSetting<bool>(kIsFirstTimePlayingKey, true));
  // LoadGameSettings has already asked for the same language. The repeat is ignored while that
  // change runs or once it is done, and serves as a second try if it failed.
  LanguageManager::ChangeLocale(static_cast<Locales>(
      LoadSetting<int>(kLocaleKey, static_cast<int>(LanguageManager::GetDefaultSystemLocale()))));
  Raise(loadGameStatsEvent);
  // Set before the held saves run, because they pass through HoldUntilLoaded again.
  _saveGameAlreadyLoaded = true;
  RunHeldSaves();
}

void SaveSystem::MigrateOlderSaveFile() {
  const std::string oldName = ValueOf(oldSaveFileName);
  if (!saveStore || oldName.empty()) return;
  try {
    // An existing save file wins over the older one, so the move happens at most once. If deleting
    // the older file fails afterwards, the next load stops here and newer progress is not
    // overwritten.
    if (saveStore->FileExists() || !saveStore->FileExists(oldName)) return;
    const engine::SaveStore::Bytes bytes =
        saveStore->LoadRawBytesDecrypted(oldName, legacySavePassword);
    if (bytes.empty()) return;
    // The older file goes only once its content is in place.
    saveStore->SaveRawBytes(bytes);
    Post("Previous save data restored");
    saveStore->DeleteFile(oldName);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SaveSystem: the older save file stays where it is: ") +
                       e.what());
  }
}

void SaveSystem::LoadGameSettingsFromSaveFile() {
  Post("Loading game settings..");
  for (const auto& [variable, key] : LastSolvedNumbers()) {
    SetValue(variable, LoadSetting<int>(key, 0));
  }
}

void SaveSystem::LoadGameSettings() {
  bool themeStored = false;
  if (saveStore) {
    try {
      // The key is tested first so that a missing choice keeps the guid already in memory instead
      // of replacing it with an empty one.
      themeStored = saveStore->KeyExists(kCurrentChessBoardsThemeGuidKey);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("SaveSystem: the theme choice cannot be read: ") + e.what());
    }
  }
  if (themeStored) {
    _currentChessBoardThemeGuid = LoadSetting<std::string>(kCurrentChessBoardsThemeGuidKey, "");
  }
  if (_runtimeGameData) {
    // Falls back to the default theme when neither the store nor memory holds a choice, so the
    // model is given a usable guid whenever a default exists.
    if (IsBlank(_currentChessBoardThemeGuid) && _runtimeGameData->defaultChessBoardTheme) {
      _currentChessBoardThemeGuid = _runtimeGameData->defaultChessBoardTheme->guid;
    }
    _runtimeGameData->SetCurrentChessBoardTheme(_currentChessBoardThemeGuid);
    const ChessBoardThemeSO* current = _runtimeGameData->currentChessBoardTheme;
    Post("SaveSystem - _runtimeGameData.currentChessBoardTheme.guid: " +
         (current ? current->guid : std::string()));
    Post("SaveSystem - _currentChessBoardThemeGuid: " + _currentChessBoardThemeGuid);
  }
  SetValue(_showTimer, LoadSetting<bool>(kShowTimerKey, true));
  SetValue(_hasItBeenReviewed, LoadSetting<bool>(kHasItBeenReviewedKey, false));
  LanguageManager::ChangeLocale(static_cast<Locales>(
      LoadSetting<int>(kLocaleKey, static_cast<int>(LanguageManager::GetDefaultSystemLocale()))));
}

void SaveSystem::LoadPuzzleInstances(
    std::shared_ptr<PuzzleInstanceList> (*list)(RunTimeGameData&)) {
  for (std::size_t i = 0;; ++i) {
    // Fetched afresh each time: a recovery may have rebuilt the model.
    std::shared_ptr<PuzzleInstanceList> records = list(*_runtimeGameData);
    if (!records || i >= records->size()) return;
    std::shared_ptr<PuzzleInstance>& entry = (*records)[i];
    if (!entry) continue;
    const std::string guid = entry->puzzleGuid;
    // records keeps this list alive during the call, so the reference stays valid even if a
    // recovery gives the model new lists.
    entry = LoadPuzzleInstanceFromSaveFile(guid, entry);
  }
}

// Tries the record, then restores the backup and tries once more, then starts afresh. The default
// is returned whenever nothing could be read, so a caller passing a record gets one back.
std::shared_ptr<PuzzleInstance> SaveSystem::LoadPuzzleInstanceFromSaveFile(
    const std::string& puzzleGuid, std::shared_ptr<PuzzleInstance> defaultPuzzleInstance) {
  if (!saveStore) return defaultPuzzleInstance;
  const auto load = [&] {
    // A missing key returns the very same object, while a stored record becomes a new one.
    // RunHeldSaves relies on this difference to see which records the load replaced.
    if (!saveStore->KeyExists(puzzleGuid)) return defaultPuzzleInstance;
    return std::make_shared<PuzzleInstance>(
        saveStore->Load<PuzzleInstance>(puzzleGuid, *defaultPuzzleInstance));
  };
  try {
    return load();
  } catch (const std::exception& e) {
    engine::Log::Error("SaveSystem: record " + puzzleGuid + " cannot be read: " + e.what());
  }
  bool restored = false;
  try {
    // This replaces the whole save file, not just the one record.
    restored = saveStore->RestoreBackup(BackupFileName());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SaveSystem: the backup cannot be restored: ") + e.what());
  }
  if (!restored) {
    StartProgressAfresh();
    Post("Backup could not be restored as no backup exists.");
    return defaultPuzzleInstance;
  }
  Post("Backup restored.");
  try {
    return load();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Failed to load backup data: ") + e.what());
  }
  StartProgressAfresh();
  return defaultPuzzleInstance;
}

// File and model are reset together; otherwise the unreadable file would fail again on the next
// load, or old values in memory would be written into the new one.
void SaveSystem::StartProgressAfresh() {
  if (saveStore) DeleteFileIfExists(saveStore->DefaultFileName());
  _runtimeGameData->UpdateData();
}

void SaveSystem::SavePuzzleInstance(PuzzleInstance& puzzleInstance) {
  std::shared_ptr<PuzzleInstance> live =
      _runtimeGameData ? _runtimeGameData->GetPuzzleInstanceByGuid(puzzleInstance.puzzleGuid)
                       : nullptr;
  if (HoldUntilLoaded()) {
    // Kept as the model's own record, so that the held save can tell whether the load
    // replaced it with a stored one.
    _held.records.push_back(
        live.get() == &puzzleInstance ? live : std::make_shared<PuzzleInstance>(puzzleInstance));
    return;
  }
  Post("Saving Puzzle Instance..");
  // The caller may pass its own copy. The three progress fields are then carried into the model's
  // record, so that memory agrees with what is stored.
  if (live && live.get() != &puzzleInstance) {
    live->solved = puzzleInstance.solved;
    live->elapsedTime = puzzleInstance.elapsedTime;
    live->usedHint = puzzleInstance.usedHint;
  }
  Store(engine::SaveStore::Batch().Save(puzzleInstance.puzzleGuid, puzzleInstance),
        "the puzzle record");
}

void SaveSystem::SaveGameSettings() {
  if (HoldUntilLoaded()) {
    _held.settings = true;
    return;
  }
  Post("SaveSystem - SaveGameSettings - Saving Game Settings..");
  // Settings go into one batch. A variable that is not wired is left out, which leaves its stored
  // value untouched.
  engine::SaveStore::Batch batch;
  if (_showTimer) batch.Save(kShowTimerKey, _showTimer->Value());
  if (_hasItBeenReviewed) batch.Save(kHasItBeenReviewedKey, _hasItBeenReviewed->Value());
  if (_runtimeGameData && _runtimeGameData->currentChessBoardTheme) {
    batch.Save(kCurrentChessBoardsThemeGuidKey, _runtimeGameData->currentChessBoardTheme->guid);
  }
  batch.Save(kLocaleKey, static_cast<int>(LanguageManager::currentLocale));
  Store(batch, "the settings");
  Raise(_saveToCloud);
}

void SaveSystem::SaveGameSettingsOnSaveFile() {
  if (HoldUntilLoaded()) {
    _held.settingsOnSaveFile = true;
    return;
  }
  Post("Saving game settings..");
  engine::SaveStore::Batch batch;
  bool backup = false;
  for (const auto& [variable, key] : LastSolvedNumbers()) {
    const int value = ValueOf(variable);
    batch.Save(key, value);
    // A backup is due when any of the four numbers is a positive multiple of five. With 12, 5, 0
    // and 3 the 5 triggers it; 0 also divides evenly, but value >= 1 keeps an unplayed set from
    // counting.
    backup = backup || (value >= 1 && value % 5 == 0);
  }
  // The copy is made only after a successful write, so it contains the numbers that triggered it.
  if (!Store(batch, "the last solved puzzles") || !backup) return;
  Post("Creating backup...");
  try {
    saveStore->CreateBackup(BackupFileName());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SaveSystem: the backup could not be made: ") + e.what());
  }
}

void SaveSystem::SaveGameData() {
  if (HoldUntilLoaded()) {
    _held.gameData = true;
    return;
  }
  // Not cleared in this method: the end of the save is decided by whoever handles the cloud
  // request raised below.
  SetValue(isSaving, true);
  Post("Saving Game Data..");
  if (_isFirstTimePlaying) {
    Store(engine::SaveStore::Batch().Save(kIsFirstTimePlayingKey, _isFirstTimePlaying->Value()),
          "the first-play flag");
  }
  Raise(_saveToCloud);
}

void SaveSystem::RunHeldSaves() {
  // The collection is moved out and emptied first, so that a save held again during the replay
  // goes into a new one and does not disturb this loop.
  HeldSaves held = std::move(_held);
  _held = {};
  for (const std::shared_ptr<PuzzleInstance>& record : held.records) {
    // A record the load replaced was asked to be saved from values never read: saving it now
    // would put them over the stored progress.
    std::shared_ptr<PuzzleInstance> live =
        _runtimeGameData->GetPuzzleInstanceByGuid(record->puzzleGuid);
    // The same object means that the load found nothing stored, so the early values are the best
    // there are. A record unknown to the model is saved as well.
    if (live && live != record) {
      engine::Log::Warning("SaveSystem: a save of record " + record->puzzleGuid +
                           " asked for before the load is dropped; the stored one is kept");
      continue;
    }
    SavePuzzleInstance(*record);
  }
  if (held.settingsOnSaveFile) SaveGameSettingsOnSaveFile();
  if (held.settings) SaveGameSettings();
  if (held.gameData) SaveGameData();
}

// Resets the model, the files, the held progress and the numbers in memory, then tells the views.
// Held requests for settings and game data stay, as those are written from current values when
// they run.
void SaveSystem::DeleteSavedGames() {
  if (_runtimeGameData) _runtimeGameData->UpdateData();
  if (saveStore) {
    DeleteFileIfExists(saveStore->DefaultFileName());
    // Without a backup name this is the save file just deleted; the existence check makes the
    // second deletion do nothing.
    const std::string backupName = BackupFileName();
    DeleteFileIfExists(backupName);
    // The copy goes too, or a later failed read could bring back what was reset.
    DeleteFileIfExists(backupName + std::string(engine::SaveStore::kBackupSuffix));
    DeleteFileIfExists(ValueOf(oldSaveFileName));
  }
  // Held saves belong to the progress that is gone.
  _held.records.clear();
  _held.settingsOnSaveFile = false;
  // Left as they were, these numbers would be written back by the next SaveGameSettingsOnSaveFile.
  for (engine::IntVariable* number : {_lastSolvedLevelEasy, _lastSolvedLevelIntermediate,
                                      _lastSolvedLevelAdvanced, _lastSolvedLevelExpert}) {
    SetValue(number, 0);
  }
  // The event carries the whole current balance as the amount to remove.
  Raise(_removeCoinsEvent, ValueOf(_coinAmount));
  Raise(_updatePuzzleListEvent);
  Raise(_closeAllOpenWindowsEvent);
}

}  // namespace lastpiece
