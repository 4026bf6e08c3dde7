#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/storage/save_store.h"
#include "foundation/singleton_mono_behavior.h"
#include "puzzle/chess_board_theme_library_so.h"
#include "puzzle/puzzle_instance.h"
#include "puzzle/run_time_game_data.h"

namespace lastpiece {

// The save manager: settings, the last-solved number of each difficulty and one progress record
// per puzzle in the save store, a rolling backup of the save file with recovery from it, the
// move of an older build's save file into place, and the reset of all progress. Driven by
// channels; survives screen changes.
//
// Nothing is saved before the first load of the process has completed: a save requested
// earlier would store values that were never read, so it waits and runs once the load is done.
class SaveSystem : public SingletonMonoBehavior<SaveSystem> {
 public:
  static constexpr const char* kLastSolvedLevelEasyKey = "lastSolvedLevelEasy";
  static constexpr const char* kLastSolvedLevelIntermediateKey = "lastSolvedLevelIntermediate";
  static constexpr const char* kLastSolvedLevelAdvancedKey = "lastSolvedLevelAdvanced";
  static constexpr const char* kLastSolvedLevelExpertKey = "lastSolvedLevelExpert";
  static constexpr const char* kCurrentChessBoardsThemeGuidKey = RunTimeGameData::kCurrentThemeKey;
  static constexpr const char* kShowTimerKey = "showTimer";
  static constexpr const char* kHasItBeenReviewedKey = "hasItBeenReviewed";
  static constexpr const char* kLocaleKey = "locale";
  static constexpr const char* kIsFirstTimePlayingKey = "isFirstTimePlaying";

  bool _loadDataOnAwake = false;
  RunTimeGameData* _runtimeGameData = nullptr;
  ChessBoardThemeLibrarySO* _chessBoardThemeLibrary = nullptr;
  engine::BoolVariable* _isFirstTimePlaying = nullptr;
  engine::BoolVariable* _hasItBeenReviewed = nullptr;
  engine::BoolVariable* _showTimer = nullptr;
  engine::IntVariable* _lastSolvedLevelEasy = nullptr;
  engine::IntVariable* _lastSolvedLevelIntermediate = nullptr;
  engine::IntVariable* _lastSolvedLevelAdvanced = nullptr;
  engine::IntVariable* _lastSolvedLevelExpert = nullptr;
  engine::StringVariable* backupSaveFileName = nullptr;
  engine::IntVariable* _coinAmount = nullptr;
  engine::BoolVariable* isSaving = nullptr;
  PuzzleInstanceGameEvent* _savePuzzleInstanceGameEvent = nullptr;
  engine::GameEvent* _saveGameSettingsEvent = nullptr;
  engine::GameEvent* _loadGameSettingsEvent = nullptr;
  engine::GameEvent* _loadGameSettingsFromSaveFileEvent = nullptr;
  engine::GameEvent* _closeAllOpenWindowsEvent = nullptr;
  engine::GameEvent* _updatePuzzleListEvent = nullptr;
  engine::IntGameEvent* _removeCoinsEvent = nullptr;
  engine::GameEvent* _saveGameSettingsOnSaveFileEvent = nullptr;
  engine::StringGameEvent* _displayDebugMessageEvent = nullptr;
  engine::GameEvent* _deleteSavedGamesEvent = nullptr;
  engine::GameEvent* _saveToCloud = nullptr;
  engine::GameEvent* loadGameDataEvent = nullptr;
  engine::GameEvent* loadGameStatsEvent = nullptr;
  engine::StringVariable* oldSaveFileName = nullptr;

  // The store the keys live in (shared with the progress model) and the password the older
  // build's file is encrypted under; both from the screen data. Without a store nothing is
  // read or written.
  std::shared_ptr<engine::SaveStore> saveStore;
  std::string legacySavePassword;

  void LoadGameData();
  void LoadGameSettingsFromSaveFile();
  void LoadGameSettings();
  // The stored record, else the default; an unreadable one is recovered from the backup or,
  // failing that, starts all progress afresh.
  std::shared_ptr<PuzzleInstance> LoadPuzzleInstanceFromSaveFile(
      const std::string& puzzleGuid, std::shared_ptr<PuzzleInstance> defaultPuzzleInstance);
  void SavePuzzleInstance(PuzzleInstance& puzzleInstance);
  void SaveGameSettings();
  void SaveGameSettingsOnSaveFile();
  void SaveGameData();
  void DeleteSavedGames();

  static bool saveGameAlreadyLoaded() { return _saveGameAlreadyLoaded; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // A save asked for before the first load: what to run once it has completed.
  struct HeldSaves {
    bool settings = false;
    bool settingsOnSaveFile = false;
    bool gameData = false;
    std::vector<std::shared_ptr<PuzzleInstance>> records;
  };

  void Post(const std::string& message) const;
  bool HoldUntilLoaded() const { return !_saveGameAlreadyLoaded; }
  void RunHeldSaves();
  void MigrateOlderSaveFile();
  // The stored setting, or the default when it is absent or cannot be read.
  template <class T>
  T LoadSetting(const char* key, const T& defaultValue) const;
  // One atomic write; false (and logged) when it failed.
  bool Store(const engine::SaveStore::Batch& batch, const char* what) const;
  void DeleteFileIfExists(const std::string& fileName) const;
  // Deletes the default file and rebuilds the model: all progress starts afresh.
  void StartProgressAfresh();
  void LoadPuzzleInstances(std::shared_ptr<PuzzleInstanceList> (*list)(RunTimeGameData&));
  std::string BackupFileName() const;
  // The last-solved variables with their keys, Easy to Expert.
  std::array<std::pair<engine::IntVariable*, const char*>, 4> LastSolvedNumbers() const;

  static void ClearLoaded() { _saveGameAlreadyLoaded = false; }

  inline static bool _saveGameAlreadyLoaded = false;
  std::string _currentChessBoardThemeGuid;
  HeldSaves _held;
};

}  // namespace lastpiece
