/*
 * Sets up a save system and a language manager over real files, for the tests of saving,
 * statistics and language. The constructor fills a small progress model and attaches recorders to
 * three channels. `Build` then creates the components, points them at the fixture's variables and
 * channels and activates them, which is when a load may run; whatever that load should find has to
 * be in the store by then. Afterwards a test raises channels and reads variables, counters,
 * messages and the file. The destructor resets the engine while the members its components point
 * to still exist.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/localization/localization_settings.h"
#include "engine/storage/save_store.h"
#include "game/puzzle/test_folder.h"
#include "game/scoped_env.h"
#include "progress/language_manager.h"
#include "progress/save_system.h"
#include "puzzle/chess_board_theme_library_so.h"
#include "puzzle/chess_board_theme_so.h"
#include "puzzle/levels_so.h"
#include "puzzle/puzzle_so.h"
#include "puzzle/run_time_game_data.h"

namespace lastpiece::testing {

// Theme ids end in d1 and d2, while puzzle ids end in a number from 1001 up, so the two kinds
// can't share a key in the save file.
inline constexpr const char* kDefaultThemeGuid = "00000000-0000-4000-8000-0000000000d1";
inline constexpr const char* kOtherThemeGuid = "00000000-0000-4000-8000-0000000000d2";
inline constexpr const char* kOlderFile = "Older.bin";
inline constexpr const char* kOlderPassword = "Test12Pass34";

// A save system on the headless runtime over a small progress model (Easy 3 puzzles, one in
// each other set, two themes) with real files in a folder of the test's own, the real string
// tables and every channel and variable of its own. The system language is English unless a
// test sets LANGUAGE itself.
class SaveSystemTest : public ::testing::Test {
 protected:
  SaveSystemTest() {
    // Members are built before this body runs, so `language` has already set LANGUAGE when the
    // settings are initialized.
    engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
    defaultTheme.guid = kDefaultThemeGuid;
    otherTheme.guid = kOtherThemeGuid;
    library.chessBoardThemeSOs = {&defaultTheme, &otherTheme};
    library.Enable();
    model._chessBoardThemeLibrary = &library;
    model.currentChessBoardTheme = &currentTheme;
    model.defaultChessBoardTheme = &defaultTheme;
    model.easyLevels = MakeSet(Difficult::Easy, 3);
    model.intermediateLevels = MakeSet(Difficult::Intermediate, 1);
    model.advancedLevels = MakeSet(Difficult::Advanced, 1);
    model.expertLevels = MakeSet(Difficult::Expert, 1);
    // Called once the four sets are in place; the record lists that `Easy` reads aren't filled by
    // the fixture itself.
    model.UpdateData();
    model.saveStore = store;
    backupName.SetValue(store->DefaultFileName());
    oldName.SetValue(kOlderFile);
    debug.AddListener([this](std::string& line) { messages.push_back(line); });
    // Counts the requests for a statistics load, which works with no statistics manager built.
    loadStats.AddListener([this] { ++statsLoads; });
    saveToCloud.AddListener([this] { ++cloudRequests; });
  }

  ~SaveSystemTest() override {
    // Has to come first: the components hold plain pointers to the channels and variables, which
    // are destroyed right after this body.
    engine::Engine::Current().Reset();
    engine::LocalizationSettings::Reset();
  }

  LevelsSO* MakeSet(Difficult difficult, int count) {
    // The vectors own the objects through `unique_ptr`, so the raw pointers handed to the set and
    // the model stay valid when a vector grows.
    auto& set = sets.emplace_back(std::make_unique<LevelsSO>("Set"));
    set->difficult = difficult;
    for (int i = 0; i < count; ++i) {
      auto& puzzle = puzzles.emplace_back(std::make_unique<PuzzleSO>("Puzzle"));
      // The size is read after the insertion and runs on across the sets: the first puzzle gets
      // 1001 and the sixth 1006, so no two share an id.
      puzzle->guid = "00000000-0000-4000-8000-00000000" + std::to_string(1000 + puzzles.size());
      set->puzzles.push_back(puzzle.get());
    }
    return set.get();
  }

  // The language manager and a save system wired as the manager screen does; it loads at
  // creation when `loadOnAwake`.
  SaveSystem* Build(bool loadOnAwake = true) {
    // A second `Build` in one test keeps the existing language manager. It is created before the
    // save system because that one's load may apply a language.
    if (!LanguageManager::instanceExists()) {
      engine::GameObject::Create("[LanguageManager]")->AddComponent<LanguageManager>();
    }
    // Inactive while the fields are assigned; a load at creation would otherwise run with null
    // pointers.
    engine::GameObject* go = engine::GameObject::Create("SaveSystem", nullptr, false);
    auto* s = go->AddComponent<SaveSystem>();
    s->_loadDataOnAwake = loadOnAwake;
    s->_runtimeGameData = &model;
    s->_chessBoardThemeLibrary = &library;
    s->_isFirstTimePlaying = &isFirstTimePlaying;
    s->_hasItBeenReviewed = &hasItBeenReviewed;
    s->_showTimer = &showTimer;
    s->_lastSolvedLevelEasy = &lastSolved[0];
    s->_lastSolvedLevelIntermediate = &lastSolved[1];
    s->_lastSolvedLevelAdvanced = &lastSolved[2];
    s->_lastSolvedLevelExpert = &lastSolved[3];
    s->backupSaveFileName = &backupName;
    s->_coinAmount = &coinAmount;
    s->isSaving = &isSaving;
    s->_savePuzzleInstanceGameEvent = &saveRecord;
    s->_saveGameSettingsEvent = &saveSettings;
    s->_loadGameSettingsEvent = &loadSettings;
    s->_loadGameSettingsFromSaveFileEvent = &loadSettingsFromFile;
    s->_closeAllOpenWindowsEvent = &closeWindows;
    s->_updatePuzzleListEvent = &updateList;
    s->_removeCoinsEvent = &removeCoins;
    s->_saveGameSettingsOnSaveFileEvent = &saveSettingsOnFile;
    s->_displayDebugMessageEvent = &debug;
    s->_deleteSavedGamesEvent = &deleteSaves;
    s->_saveToCloud = &saveToCloud;
    s->loadGameDataEvent = &loadGameData;
    s->loadGameStatsEvent = &loadStats;
    s->oldSaveFileName = &oldName;
    s->saveStore = store;
    s->legacySavePassword = kOlderPassword;
    // With `loadOnAwake` set the load runs inside this call, so fields assigned after it would
    // come too late.
    go->SetActive(true);
    return s;
  }

  // Counts from 0 to 2 with this model. The result refers to the model's own record, so a change
  // made through it is what the managers see.
  PuzzleInstance& Easy(int i) { return *(*model.easyLevelPuzzleInstances)[i]; }
  std::filesystem::path SaveFile() const { return store->DefaultFilePath(); }
  std::filesystem::path BackupFile() const {
    return folder.path() / (store->DefaultFileName() + ".bac");
  }
  // Compares whole lines, so part of a message doesn't match.
  bool Posted(const std::string& line) const {
    return std::find(messages.begin(), messages.end(), line) != messages.end();
  }

  engine::HeadlessRuntime runtime;
  // Declared before the store, which takes its path from it, and therefore destroyed after the
  // store.
  TestFolder folder;
  std::shared_ptr<engine::SaveStore> store = std::make_shared<engine::SaveStore>(folder.path());
  std::vector<std::unique_ptr<LevelsSO>> sets;
  std::vector<std::unique_ptr<PuzzleSO>> puzzles;
  ChessBoardThemeSO defaultTheme{"Default"};
  ChessBoardThemeSO otherTheme{"Other"};
  ChessBoardThemeSO currentTheme{"Current"};
  ChessBoardThemeLibrarySO library;
  RunTimeGameData model;

  // Starts as false, so a first start that turns it to true can be told from a variable nobody
  // wrote.
  engine::BoolVariable isFirstTimePlaying{"isFirstTimePlaying", false};
  engine::BoolVariable hasItBeenReviewed{"hasItBeenReviewed", false};
  engine::BoolVariable showTimer{"showTimer", true};
  engine::IntVariable lastSolved[4] = {engine::IntVariable{"e"}, engine::IntVariable{"i"},
                                       engine::IntVariable{"a"}, engine::IntVariable{"x"}};
  engine::StringVariable backupName{"backupSaveFileName"};
  engine::StringVariable oldName{"oldSaveFileName"};
  engine::IntVariable coinAmount{"coinAmount"};
  engine::BoolVariable isSaving{"isSaving"};
  PuzzleInstanceGameEvent saveRecord{"savePuzzleInstanceGameEvent"};
  engine::GameEvent saveSettings{"saveGameSettingsEvent"};
  engine::GameEvent loadSettings{"loadGameSettingsEvent"};
  engine::GameEvent loadSettingsFromFile{"loadGameSettingsFromSaveFileEvent"};
  engine::GameEvent closeWindows{"closeAllOpenWindowsEvent"};
  engine::GameEvent updateList{"updatePuzzleListEvent"};
  engine::IntGameEvent removeCoins{"removeCoinsEvent"};
  engine::GameEvent saveSettingsOnFile{"saveGameSettingsOnSaveFileEvent"};
  engine::StringGameEvent debug{"displayDebugMessageEvent"};
  engine::GameEvent deleteSaves{"deleteSavedGamesEvent"};
  engine::GameEvent saveToCloud{"saveToCloud"};
  engine::GameEvent loadGameData{"loadGameDataEvent"};
  engine::GameEvent loadStats{"loadGameStatsEvent"};

  std::vector<std::string> messages;
  int statsLoads = 0;
  int cloudRequests = 0;
  ScopedEnv language{"LANGUAGE", "en"};
};

}  // namespace lastpiece::testing
