/*
 * Runs SaveSystem through loads, saves, resets and recoveries, and checks the results in the
 * shared variables, the puzzle records, the save files and the posted messages. A test usually
 * seeds the store or writes raw files first and then calls Build(), which creates the component
 * and loads at once. Build(false) creates it without loading, so that a test can change its fields
 * or raise events before the first load. After that the tests raise the fixture's events, or call
 * the component directly, and read back both memory and disk. Tests that build more than once must
 * destroy the previous component and run a frame in between.
 */
#include "progress/save_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/handle.h"
#include "engine/storage/temp_folder.h"
#include "engine/storage/test_cipher.h"
#include "save_fixture.h"

namespace lastpiece::testing {
namespace {

using engine::storage_testing::FileSizeLimit;
using engine::storage_testing::ReadText;
using engine::storage_testing::WriteText;

// Copies the characters one for one, without a terminating zero, since EncryptForTest works on
// bytes rather than on text.
std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST_F(SaveSystemTest, FirstStartTakesEveryDefaultAndStoresTheDefaultTheme) {
  // Has to be in place before Build(), because with no stored locale the load falls back to the
  // language of the environment.
  ScopedEnv spanish("LANGUAGE", "es_ES");
  int languageChanges = 0;
  LanguageManager::onLanguageChange.AddListener([&] { ++languageChanges; });
  // These three start at the opposite of what is expected below, for example 7 where 0 must come
  // out. A load that left the variables untouched would therefore fail instead of passing by luck.
  showTimer.SetValue(false);
  hasItBeenReviewed.SetValue(true);
  lastSolved[0].SetValue(7);
  Build();

  EXPECT_TRUE(showTimer.Value());
  EXPECT_FALSE(hasItBeenReviewed.Value());
  EXPECT_TRUE(isFirstTimePlaying.Value());
  for (const auto& number : lastSolved) EXPECT_EQ(number.Value(), 0);
  EXPECT_EQ(currentTheme.guid, kDefaultThemeGuid);
  EXPECT_EQ(store->Load<std::string>(SaveSystem::kCurrentChessBoardsThemeGuidKey, ""),
            kDefaultThemeGuid);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Easy(i).solved);
    EXPECT_EQ(Easy(i).number, i);
    EXPECT_EQ(Easy(i).elapsedTime, 0);
  }

  // The system language is applied, and its settings save follows the load.
  EXPECT_EQ(LanguageManager::currentLocale, Locales::Spanish);
  EXPECT_EQ(engine::LocalizationSettings::SelectedLocale(), "es");
  EXPECT_EQ(languageChanges, 1);
  // Spanish is stored as 2. The fallback -9 stands for no locale, so a key that was never written
  // cannot pass for a real value.
  EXPECT_EQ(store->Load<int>(SaveSystem::kLocaleKey, -9), 2);
  EXPECT_EQ(statsLoads, 1);
  EXPECT_EQ(cloudRequests, 1);
  EXPECT_TRUE(SaveSystem::saveGameAlreadyLoaded());
  // The whole list is compared, so both the order and the absence of further messages count. The
  // settings save comes last: had it run before the load, it would have stored values that were
  // not loaded yet.
  const std::vector<std::string> expected = {
      "Loading game data...",
      "Loading game settings..",
      std::string("SaveSystem - _runtimeGameData.currentChessBoardTheme.guid: ") +
          kDefaultThemeGuid,
      std::string("SaveSystem - _currentChessBoardThemeGuid: ") + kDefaultThemeGuid,
      "SaveSystem - SaveGameSettings - Saving Game Settings..",
  };
  EXPECT_EQ(messages, expected);
}

TEST(LanguageManagerDefaultTest, SystemLanguageDecidesTheDefaultLocale) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lang;
    Locales expected;
  };
  // LANGUAGE outranks LC_ALL, which outranks LANG, and the region does not matter: es_MX gives
  // Spanish just as es_ES does. In the list pt:es the first entry wins. A language the game lacks
  // gives English, and in the last row fr does so although LANG names Spanish, so the search does
  // not move on to a lower variable.
  const Case cases[] = {
      {nullptr, nullptr, "pt_BR.UTF-8", Locales::Portuguese},
      {nullptr, nullptr, "es_MX", Locales::Spanish},
      {nullptr, nullptr, "de_DE", Locales::English},
      {nullptr, nullptr, "C", Locales::English},
      {nullptr, nullptr, nullptr, Locales::English},
      {"pt:es", "es_ES", "en_US", Locales::Portuguese},
      {nullptr, "es_ES", "pt_BR", Locales::Spanish},
      {"fr", nullptr, "es_ES", Locales::English},
  };
  // In the POSIX order LC_MESSAGES ranks above LANG, so a value inherited from the machine could
  // decide the rows that set only LANG.
  ScopedEnv messages("LC_MESSAGES", nullptr);
  for (const Case& c : cases) {
    ScopedEnv language("LANGUAGE", c.language);
    ScopedEnv all("LC_ALL", c.lcAll);
    ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(LanguageManager::GetDefaultSystemLocale(), c.expected)
        << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST_F(SaveSystemTest, StoredValuesAreLoadedIntoTheVariablesAndRecords) {
  // A copy, so the model's own record stays unsolved and can only match this one after the load
  // has filled it in.
  PuzzleInstance solved = Easy(1);
  solved.solved = true;
  solved.usedHint = true;
  solved.elapsedTime = 12.5f;
  // Each setting differs from its default, which shows that it came from the store. The last entry
  // puts a valid record under a key that is not its guid, and the load has to get past it without
  // harm to the others.
  engine::SaveStore::Batch batch;
  batch.Save(SaveSystem::kLastSolvedLevelEasyKey, 1)
      .Save(SaveSystem::kLastSolvedLevelIntermediateKey, 2)
      .Save(SaveSystem::kLastSolvedLevelAdvancedKey, 3)
      .Save(SaveSystem::kLastSolvedLevelExpertKey, 4)
      .Save(SaveSystem::kCurrentChessBoardsThemeGuidKey, kOtherThemeGuid)
      .Save(SaveSystem::kShowTimerKey, false)
      .Save(SaveSystem::kHasItBeenReviewedKey, true)
      .Save(SaveSystem::kLocaleKey, 1)
      .Save(SaveSystem::kIsFirstTimePlayingKey, false)
      .Save(solved.puzzleGuid, solved)
      .Save("a-guid-no-puzzle-has", solved);
  store->SaveAll(batch);
  const auto fresh = (*model.easyLevelPuzzleInstances)[0];
  Build();

  EXPECT_EQ(lastSolved[0].Value(), 1);
  EXPECT_EQ(lastSolved[1].Value(), 2);
  EXPECT_EQ(lastSolved[2].Value(), 3);
  EXPECT_EQ(lastSolved[3].Value(), 4);
  EXPECT_EQ(currentTheme.guid, kOtherThemeGuid);
  EXPECT_FALSE(showTimer.Value());
  EXPECT_TRUE(hasItBeenReviewed.Value());
  EXPECT_FALSE(isFirstTimePlaying.Value());
  EXPECT_EQ(LanguageManager::currentLocale, Locales::Portuguese);
  EXPECT_EQ(Easy(1), solved);
  // Nothing was stored for the first puzzle: its record stays the model's own.
  EXPECT_EQ((*model.easyLevelPuzzleInstances)[0], fresh);
  // The settings save that follows the load must write back the loaded locale, not the language of
  // the system.
  EXPECT_EQ(store->Load<int>(SaveSystem::kLocaleKey, -9), 1);
}

TEST_F(SaveSystemTest, AThemeTheLibraryDoesNotKnowGivesWayToTheDefault) {
  store->Save(SaveSystem::kCurrentChessBoardsThemeGuidKey, "no-such-theme");
  SaveSystem* saveSystem = Build();
  EXPECT_EQ(currentTheme.guid, kDefaultThemeGuid);
  // The replacement has to reach the disk too, or the unknown guid would be met again at each
  // start.
  EXPECT_EQ(store->Load<std::string>(SaveSystem::kCurrentChessBoardsThemeGuidKey, ""),
            kDefaultThemeGuid);
  // A disable and enable cycle must keep the fallback theme and not bring back the guid that
  // matched nothing.
  saveSystem->set_enabled(false);
  saveSystem->set_enabled(true);
  EXPECT_EQ(currentTheme.guid, kDefaultThemeGuid);
}

TEST_F(SaveSystemTest, ASettingThatCannotBeReadTakesItsDefaultAndTheLoadGoesOn) {
  PuzzleInstance solved = Easy(2);
  solved.solved = true;
  // Two values have the wrong type for their key: a number where a bool belongs and a string where
  // an int belongs. The other two are valid, so the checks can tell a fallback for one key from a
  // load that gives up at the first bad value.
  store->SaveAll(engine::SaveStore::Batch()
                     .Save(SaveSystem::kShowTimerKey, 5)
                     .Save(SaveSystem::kLastSolvedLevelEasyKey, "two")
                     .Save(SaveSystem::kHasItBeenReviewedKey, true)
                     .Save(solved.puzzleGuid, solved));
  Build();
  EXPECT_TRUE(showTimer.Value());
  EXPECT_EQ(lastSolved[0].Value(), 0);
  EXPECT_TRUE(hasItBeenReviewed.Value());
  EXPECT_TRUE(Easy(2).solved);
  EXPECT_EQ(statsLoads, 1);
}

TEST_F(SaveSystemTest, BackupFollowsAPositiveMultipleOfFiveAmongTheLastSolvedNumbers) {
  struct Case {
    int easy, intermediate, advanced, expert;
    bool backup;
  };
  // One matching number among the four is enough, and they are tested one by one, not as a sum: 0,
  // 15, 3, 0 adds up to 18 and still makes a backup. Zero is a multiple of five but not positive,
  // so a player who has solved nothing gets no backup, and neither does -5.
  const Case cases[] = {
      {4, 0, 0, 0, false}, {5, 0, 0, 0, true},   {0, 0, 0, 10, true}, {0, 15, 3, 0, true},
      {0, 0, 0, 0, false}, {-5, 0, 0, 0, false}, {6, 1, 2, 3, false}, {0, 0, 20, 0, true},
  };
  Build();
  for (const Case& c : cases) {
    // A backup left by an earlier row would make a row that expects none fail. The messages are
    // cleared for the same reason, and so that front() is the first one of this row.
    std::filesystem::remove(BackupFile());
    messages.clear();
    lastSolved[0].SetValue(c.easy);
    lastSolved[1].SetValue(c.intermediate);
    lastSolved[2].SetValue(c.advanced);
    lastSolved[3].SetValue(c.expert);
    saveSettingsOnFile.Raise();
    const std::string where = std::to_string(c.easy) + "," + std::to_string(c.intermediate) + "," +
                              std::to_string(c.advanced) + "," + std::to_string(c.expert);
    EXPECT_EQ(store->Load<int>(SaveSystem::kLastSolvedLevelEasyKey, -9), c.easy) << where;
    EXPECT_EQ(store->Load<int>(SaveSystem::kLastSolvedLevelExpertKey, -9), c.expert) << where;
    EXPECT_EQ(std::filesystem::exists(BackupFile()), c.backup) << where;
    EXPECT_EQ(Posted("Creating backup..."), c.backup) << where;
    EXPECT_EQ(messages.front(), "Saving game settings..") << where;
    if (c.backup) {
      // Equal text means that the backup was copied after this row's numbers were written, so it
      // holds the newest progress and not the state before the save.
      EXPECT_EQ(ReadText(BackupFile()), ReadText(SaveFile())) << where;
    }
  }
}

TEST_F(SaveSystemTest, AnUnreadableRecordComesBackFromTheBackup) {
  PuzzleInstance solved = Easy(1);
  solved.solved = true;
  solved.elapsedTime = 3;
  store->SaveAll(engine::SaveStore::Batch().Save(solved.puzzleGuid, solved));
  // Taken while the record is still good. The next line spoils the save file alone, which leaves
  // the backup as the one place to get the record from.
  store->CreateBackup(store->DefaultFileName());
  store->Save(solved.puzzleGuid, 17);  // no longer a record
  Build();
  EXPECT_TRUE(Posted("Backup restored."));
  EXPECT_FALSE(Posted("Backup could not be restored as no backup exists."));
  EXPECT_EQ(Easy(1), solved);
  EXPECT_FALSE(std::filesystem::exists(BackupFile()));  // moved over the save file
}

TEST_F(SaveSystemTest, AnUnreadableRecordWithoutBackupStartsAllProgressAfresh) {
  PuzzleInstance first = Easy(0);
  first.solved = true;
  PuzzleInstance third = Easy(2);
  third.solved = true;
  store->SaveAll(engine::SaveStore::Batch()
                     .Save(first.puzzleGuid, first)
                     .Save(Easy(1).puzzleGuid, "broken")
                     .Save(third.puzzleGuid, third));
  Build();
  EXPECT_TRUE(Posted("Backup could not be restored as no backup exists."));
  // One bad record resets all three, including the first and the third, which were readable.
  // Progress is either kept whole or started again, never mixed.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Easy(i).solved) << i;
  // The stored records have to go as well, otherwise the next load would bring back the solved
  // puzzles that memory no longer shows.
  EXPECT_FALSE(store->KeyExists(third.puzzleGuid));
  EXPECT_FALSE(store->KeyExists(first.puzzleGuid));
}

TEST_F(SaveSystemTest, ADamagedSaveFileIsRecoveredFromTheBackupToo) {
  PuzzleInstance solved = Easy(0);
  solved.solved = true;
  store->SaveAll(engine::SaveStore::Batch()
                     .Save(solved.puzzleGuid, solved)
                     .Save(SaveSystem::kLastSolvedLevelEasyKey, 0));
  const std::string good = ReadText(SaveFile());
  // Works on its own copy, so each case starts from intact text. XOR with 0x04 changes a single
  // bit: in the record case, offset 11 of the match is the r of true, 0x72, which becomes 0x76,
  // and the file then reads tvue.
  const auto flipped = [&good](std::size_t at) {
    std::string damaged = good;
    damaged[at] ^= 0x04;
    return damaged;
  };
  const std::pair<const char*, std::string> cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"cut before its last brace", good.substr(0, good.size() - 1)},
      {"a bit flipped in a record", flipped(good.find("\"solved\": true") + 11)},
      {"a bit flipped in the checksum", flipped(20)},
      {"empty", ""},
  };
  for (const auto& [name, damaged] : cases) {
    // Each round needs the intact file and a new backup of it, because a restore moves the backup
    // over the save file and leaves none behind. The order matters: a backup made after the damage
    // would only preserve the damage.
    WriteText(SaveFile(), good);
    store->CreateBackup(store->DefaultFileName());
    WriteText(SaveFile(), damaged);
    messages.clear();
    model.UpdateData();
    SaveSystem* saveSystem = Build(false);
    saveSystem->LoadGameData();
    EXPECT_TRUE(Posted("Backup restored.")) << name;
    EXPECT_TRUE(Easy(0).solved) << name;
    // The object is gone only at the end of a frame. Without both steps the SaveSystem of the next
    // round would count as a second copy, remove itself and load nothing.
    engine::Destroy(saveSystem->gameObject());
    runtime.Frame();
  }
}

TEST_F(SaveSystemTest, TheOlderSaveFileIsMovedIntoPlaceWhenThereIsNoSaveFile) {
  // Puts together the decrypted text of an older save, where each value carries its type. The guid
  // of Easy(2) is spliced in twice, as the key and inside the record, because it is what ties the
  // record to a puzzle of the model.
  const std::string olderContent =
      R"({"lastSolvedLevelEasy": {"type": "int", "value": 2},
          "showTimer": {"type": "bool", "value": false},
          ")" +
      Easy(2).puzzleGuid + R"(": {"type": "record", "value": {"puzzleGuid": ")" +
      Easy(2).puzzleGuid +
      R"(", "difficult": 0, "number": 2, "solved": true, "usedHint": false,
          "elapsedTime": 4.5}}})";
  const auto encrypted =
      engine::storage_testing::EncryptForTest(Bytes(olderContent), kOlderPassword, {7});
  // Built from iterators, since encrypted bytes may include zeros and a C string would end at the
  // first one.
  WriteText(folder.path() / kOlderFile, std::string(encrypted.begin(), encrypted.end()));
  Build();
  EXPECT_TRUE(Posted("Previous save data restored"));
  // The older file must be gone once its content is in place.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / kOlderFile));
  EXPECT_EQ(lastSolved[0].Value(), 2);
  EXPECT_FALSE(showTimer.Value());
  EXPECT_TRUE(Easy(2).solved);
  EXPECT_EQ(Easy(2).elapsedTime, 4.5f);
}

TEST_F(SaveSystemTest, TheOlderSaveFileStaysWhenItCannotBeTakenOver) {
  const auto encrypted = engine::storage_testing::EncryptForTest(
      Bytes(R"({"showTimer": {"type": "bool", "value": false}})"), kOlderPassword, {9});
  const std::string older(encrypted.begin(), encrypted.end());
  const std::filesystem::path olderPath = folder.path() / kOlderFile;
  struct Case {
    const char* name;
    bool saveFileExists;
    const char* password;
    bool writeFails;
  };
  // Each row blocks the takeover in a different way: a save file already exists, the file cannot
  // be decrypted, or the new save file cannot be written. In the last row decryption works, so the
  // older file must not be given up before the write has succeeded.
  const Case cases[] = {
      {"a save file exists", true, kOlderPassword, false},
      {"wrong password", false, "Wrong1234567", false},
      {"the write fails", false, kOlderPassword, true},
  };
  for (const Case& c : cases) {
    // A load can leave a save file behind, and with one present the second and third rows would
    // stop for the first row's reason instead of their own.
    std::filesystem::remove(SaveFile());
    WriteText(olderPath, older);
    if (c.saveFileExists) store->Save(SaveSystem::kShowTimerKey, true);
    SaveSystem* saveSystem = Build(false);
    saveSystem->legacySavePassword = c.password;
    {
      // The optional sets the limit for one row only, and the inner block ends it right after the
      // load, before the next row writes its own files.
      std::optional<FileSizeLimit> limit;
      if (c.writeFails) limit.emplace(8);
      saveSystem->LoadGameData();
    }
    EXPECT_EQ(ReadText(olderPath), older) << c.name;
    EXPECT_FALSE(Posted("Previous save data restored")) << c.name;
    // The older file says false, so true shows that none of its content got in. The first row
    // reads true from the save file, the others take the default.
    EXPECT_TRUE(showTimer.Value()) << c.name;
    engine::Destroy(saveSystem->gameObject());
    runtime.Frame();
  }
}

TEST_F(SaveSystemTest, ResetClearsProgressAndEveryFileButKeepsTheSettings) {
  Build();
  Easy(0).solved = true;
  saveRecord.Raise(Easy(0));
  // Five is a positive multiple of five, so the settings save below also creates the backup that
  // the reset has to delete.
  lastSolved[0].SetValue(5);
  saveSettingsOnFile.Raise();
  ASSERT_TRUE(std::filesystem::exists(BackupFile()));
  WriteText(folder.path() / kOlderFile, "older");
  showTimer.SetValue(false);
  coinAmount.SetValue(40);
  // The three listeners append to one vector, so the order across different events can be
  // compared, and an event raised twice would show up as an extra entry.
  std::vector<std::string> order;
  int removed = -1;
  removeCoins.AddListener([&](int& coins) {
    removed = coins;
    order.push_back("coins");
  });
  updateList.AddListener([&] { order.push_back("list"); });
  closeWindows.AddListener([&] { order.push_back("windows"); });

  deleteSaves.Raise();
  EXPECT_FALSE(Easy(0).solved);
  for (const auto& number : lastSolved) EXPECT_EQ(number.Value(), 0);
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  EXPECT_FALSE(std::filesystem::exists(BackupFile()));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / kOlderFile));
  EXPECT_EQ(removed, 40);
  EXPECT_EQ(order, (std::vector<std::string>{"coins", "list", "windows"}));
  EXPECT_FALSE(showTimer.Value());
  // A later failed read has no copy to bring the old progress back from.
  store->Save(Easy(0).puzzleGuid, "broken");
  loadGameData.Raise();
  EXPECT_FALSE(Easy(0).solved);
}

TEST_F(SaveSystemTest, SavingARecordUpdatesTheModelsOwnAndStoresIt) {
  Build();
  // The changes go into a copy, so the model's own record can change only by way of the event.
  PuzzleInstance copy = Easy(1);
  copy.solved = true;
  copy.usedHint = true;
  copy.elapsedTime = 8;
  copy.number = 9;  // not taken over
  messages.clear();
  saveRecord.Raise(copy);
  EXPECT_TRUE(Easy(1).solved);
  EXPECT_TRUE(Easy(1).usedHint);
  EXPECT_EQ(Easy(1).elapsedTime, 8);
  EXPECT_EQ(Easy(1).number, 1);
  EXPECT_EQ(store->Load<PuzzleInstance>(copy.puzzleGuid, {}), copy);
  EXPECT_EQ(messages, std::vector<std::string>{"Saving Puzzle Instance.."});
}

TEST_F(SaveSystemTest, SettingsAndGameDataSavesStoreTheirKeysAndAskForAnUpload) {
  Build();
  // The load in Build() has already asked for an upload. Starting again from zero lets the counts
  // below belong to the saves alone.
  cloudRequests = 0;
  showTimer.SetValue(false);
  hasItBeenReviewed.SetValue(true);
  currentTheme.guid = kOtherThemeGuid;
  saveSettings.Raise();
  // The fallback is the opposite of the expected value here and in the next check, so a missing
  // key fails the test.
  EXPECT_FALSE(store->Load<bool>(SaveSystem::kShowTimerKey, true));
  EXPECT_TRUE(store->Load<bool>(SaveSystem::kHasItBeenReviewedKey, false));
  EXPECT_EQ(store->Load<std::string>(SaveSystem::kCurrentChessBoardsThemeGuidKey, ""),
            kOtherThemeGuid);
  EXPECT_EQ(store->Load<int>(SaveSystem::kLocaleKey, -9), 0);
  EXPECT_EQ(cloudRequests, 1);

  isFirstTimePlaying.SetValue(false);
  SingletonMonoBehavior<SaveSystem>::Instance()->SaveGameData();
  // The flag is still set after the call has returned, although the key checked next is already
  // stored.
  EXPECT_TRUE(isSaving.Value());
  EXPECT_FALSE(store->Load<bool>(SaveSystem::kIsFirstTimePlayingKey, true));
  EXPECT_TRUE(Posted("Saving Game Data.."));
  EXPECT_EQ(cloudRequests, 2);
}

TEST_F(SaveSystemTest, ASaveAskedForBeforeTheFirstLoadWaitsForIt) {
  store->SaveAll(engine::SaveStore::Batch()
                     .Save(SaveSystem::kShowTimerKey, false)
                     .Save(SaveSystem::kLastSolvedLevelEasyKey, 2));
  PuzzleInstance solved = Easy(0);
  solved.solved = true;
  store->Save(solved.puzzleGuid, solved);
  SaveSystem* saveSystem = Build(false);
  // Comparing the full text of the file catches a write of any key, not just of those checked
  // after the load.
  const std::string before = ReadText(SaveFile());
  saveSettings.Raise();
  saveSettingsOnFile.Raise();
  saveRecord.Raise(Easy(0));  // the fresh record, from before the load
  saveRecord.Raise(Easy(1));
  saveSystem->SaveGameData();
  EXPECT_EQ(ReadText(SaveFile()), before);
  EXPECT_EQ(cloudRequests, 0);

  loadGameData.Raise();
  // The waiting settings save runs with the loaded values. Had it kept those from the moment of
  // the request, it could have overwritten the stored false and the stored 2.
  EXPECT_FALSE(store->Load<bool>(SaveSystem::kShowTimerKey, true));
  EXPECT_EQ(store->Load<int>(SaveSystem::kLastSolvedLevelEasyKey, -9), 2);
  // The waiting record save for this puzzle gives way to the solved record on disk, since the
  // fresh one would have erased the progress.
  EXPECT_TRUE(store->Load<PuzzleInstance>(solved.puzzleGuid, {}).solved);
  EXPECT_TRUE(Easy(0).solved);
  EXPECT_TRUE(store->KeyExists(Easy(1).puzzleGuid));  // nothing stored to lose there
  EXPECT_TRUE(store->KeyExists(SaveSystem::kIsFirstTimePlayingKey));
  // A lower bound, because the test leaves open how many uploads the waiting saves and the load
  // ask for between them.
  EXPECT_GE(cloudRequests, 2);
}

TEST_F(SaveSystemTest, EveryLoadRequestReloadsButASecondCreationDoesNot) {
  Build();
  EXPECT_EQ(statsLoads, 1);
  store->Save(SaveSystem::kLastSolvedLevelAdvancedKey, 3);
  loadGameData.Raise();
  EXPECT_EQ(statsLoads, 2);
  EXPECT_EQ(lastSolved[2].Value(), 3);

  // A second copy removes itself and loads nothing.
  engine::GameObject* go = engine::GameObject::Create("SaveSystem copy", nullptr, false);
  // The object is created inactive, so the load flag, the model and the event are in place before
  // SetActive(true) wakes the component. It would therefore be able to load, and only being the
  // second copy stops it.
  auto* copy = go->AddComponent<SaveSystem>();
  copy->_loadDataOnAwake = true;
  copy->_runtimeGameData = &model;
  copy->loadGameStatsEvent = &loadStats;
  // The handle can still be asked once the object is destroyed, while the raw pointer would
  // dangle.
  const engine::Handle<engine::GameObject> handle(go);
  go->SetActive(true);
  runtime.Frame();
  EXPECT_EQ(statsLoads, 2);
  EXPECT_FALSE(handle);  // gone at the end of the frame
}

TEST_F(SaveSystemTest, WithoutAProgressModelNothingIsLoaded) {
  SaveSystem* saveSystem = Build(false);
  saveSystem->_runtimeGameData = nullptr;
  loadGameData.Raise();
  // Not even the message that opens a load is posted, so the model is checked before any work
  // begins.
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(statsLoads, 0);
}

}  // namespace
}  // namespace lastpiece::testing
