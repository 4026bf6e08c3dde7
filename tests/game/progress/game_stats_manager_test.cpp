/*
 * Checks how the statistics are loaded, rebuilt, updated and saved across the three places that
 * hold them: shared variables, a real save file and the puzzle records of the progress model.
 * Building both managers lets the save system's load end in the statistics load; a test then
 * raises a channel, or rewrites the file and loads again, and compares variables with stored keys.
 * Arrays of four follow the order Easy, Intermediate, Advanced, Expert. Integer and float reads
 * fall back to -9, which no test expects, so an absent key can't pass for a stored value.
 */
#include "progress/game_stats_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/temp_folder.h"
#include "save_fixture.h"

namespace lastpiece::testing {
namespace {

using engine::storage_testing::ReadText;
using Stats = GameStatsManager;

// The best time of a set with nothing solved; it goes together with a best level of -1.
constexpr float kNoBest = GameStatsManager::kNoBestTime;

// The statistics manager beside a save system, wired as the manager screen wires them: the save
// system's load ends with the statistics load.
class GameStatsTest : public SaveSystemTest {
 protected:
  // One shared list keeps the order of the three channels as well as their number, which separate
  // counters would lose.
  GameStatsTest() {
    achievements.AddListener([this] { raised.push_back("achievements"); });
    progressBars.AddListener([this] { raised.push_back("bars"); });
    updateUI.AddListener([this] { raised.push_back("ui"); });
  }

  // The manager goes before the channels it listens to.
  ~GameStatsTest() override { engine::Engine::Current().Reset(); }

  // The object stays inactive until the last field is assigned, because activation wakes the
  // manager and it would meet null variables and channels.
  GameStatsManager* BuildStats() {
    engine::GameObject* go = engine::GameObject::Create("GameStatsManager", nullptr, false);
    auto* m = go->AddComponent<GameStatsManager>();
    m->_totalCoinsEarned = &coinsEarned;
    m->_cointAmount = &coinAmount;
    // Slot i of these arrays belongs to the same set as entry i of the `Stats` key arrays. The
    // tests loop over both with one index, so two swapped slots here would compare different sets.
    m->_maxLevelEasy = &maxLevel[0];
    m->_maxLevelIntermediate = &maxLevel[1];
    m->_maxLevelAdvanced = &maxLevel[2];
    m->_maxLevelExpert = &maxLevel[3];
    m->_totalPuzzlesSolvedEasy = &solved[0];
    m->_totalPuzzlesSolvedIntermediate = &solved[1];
    m->_totalPuzzlesSolvedAdvanced = &solved[2];
    m->_totalPuzzlesSolvedExpert = &solved[3];
    m->_totalPuzzles = &totalPuzzles;
    m->_totalPuzzlesSolved = &totalSolved;
    m->_totalOfPuzzlesSolvedWithoutHintsEasy = &noHint[0];
    m->_totalOfPuzzlesSolvedWithoutHintsIntermediate = &noHint[1];
    m->_totalOfPuzzlesSolvedWithoutHintsAdvanced = &noHint[2];
    m->_totalOfPuzzlesSolvedWithoutHintsExpert = &noHint[3];
    m->_averageSolveTimeEasy = &average[0];
    m->_averageSolveTimeIntermediate = &average[1];
    m->_averageSolveTimeAdvanced = &average[2];
    m->_averageSolveTimeExpert = &average[3];
    m->totalSolveTimeEasy = &totalTime[0];
    m->totalSolveTimeIntermediate = &totalTime[1];
    m->totalSolveTimeAdvanced = &totalTime[2];
    m->totalSolveTimeExpert = &totalTime[3];
    m->_averageSolveTime = &overallAverage;
    m->_bestTimeEasy = &bestTime[0];
    m->_bestTimeIntermediate = &bestTime[1];
    m->_bestTimeAdvanced = &bestTime[2];
    m->_bestTimeExpert = &bestTime[3];
    m->_bestTimeLevelEasy = &bestLevel[0];
    m->_bestTimeLevelIntermediate = &bestLevel[1];
    m->_bestTimeLevelAdvanced = &bestLevel[2];
    m->_bestTimeLevelExpert = &bestLevel[3];
    m->_totalPuzzlesSolvedWithinTimeLimit = &withinTimeLimit;
    m->_totalOfPuzzlesSolvedWithoutHints = &totalNoHint;
    m->_runtimeGameData = &model;
    m->_loadGameDataEvent = &loadGameData;
    m->loadGameStatsEvent = &loadStats;
    m->_saveGameDataEvent = &saveGameData;
    m->_updateUIEvent = &updateUI;
    m->_deleteSavedGamesEvent = &deleteSaves;
    m->loadAchievementStatesEvent = &achievements;
    m->_updatePuzzleStatsEvent = &updateStats;
    m->saveToCloudEvent = &saveToCloud;
    m->_displayDebugMessageEvent = &debug;
    m->updateLevelsProgressBars = &progressBars;
    m->isFirstTimePlaying = &isFirstTimePlaying;
    m->totalPlaytime = &playtime;
    // The same store object as the save system and the model use, so what one of them writes the
    // others read.
    m->saveStore = store;
    go->SetActive(true);
    return m;
  }

  // Both managers; the save system loads at creation when `load`.
  GameStatsManager* BuildBoth(bool load = true) {
    // The statistics manager has to be listening first: with `load` set, the save system loads as
    // soon as it is built, and its request for the statistics would otherwise go unheard.
    GameStatsManager* m = BuildStats();
    Build(load);
    return m;
  }

  // Changes the record both in the model and in the file but raises nothing, so the statistics
  // don't take it in until a load.
  void StoreSolved(PuzzleInstance& record, float seconds, bool hint) {
    record.solved = true;
    record.elapsedTime = seconds;
    record.usedHint = hint;
    store->Save(record.puzzleGuid, record);
  }

  // A first solve as the level loader reports it.
  void Solve(PuzzleInstance& record, float seconds, bool hint) {
    // Unlike `StoreSolved`, this doesn't write the record to the file itself; it changes the
    // model's record and reports it on the channel.
    record.solved = true;
    record.elapsedTime = seconds;
    record.usedHint = hint;
    updateStats.Raise(record);
  }

  template <class T>
  T Stored(const char* key, T otherwise) const {
    return store->Load<T>(key, otherwise);
  }

  // These members are gone by the time the base destructor runs, and its engine reset would come
  // too late for a manager that still points at them. That is why this class resets the engine in
  // its own destructor.
  engine::IntVariable coinsEarned{"totalCoinsEarned"};
  std::array<engine::IntVariable, 4> maxLevel;
  std::array<engine::IntVariable, 4> solved;
  std::array<engine::IntVariable, 4> noHint;
  std::array<engine::FloatVariable, 4> average;
  std::array<engine::FloatVariable, 4> totalTime;
  std::array<engine::FloatVariable, 4> bestTime;
  std::array<engine::IntVariable, 4> bestLevel;
  engine::IntVariable totalPuzzles{"totalPuzzles"};
  engine::IntVariable totalSolved{"totalPuzzlesSolved"};
  engine::IntVariable totalNoHint{"totalOfPuzzlesSolvedWithoutHints"};
  engine::IntVariable withinTimeLimit{"totalPuzzlesSolvedWithinTimeLimit"};
  engine::FloatVariable overallAverage{"averageSolveTime"};
  engine::FloatVariable playtime{"totalPlaytime"};
  engine::GameEvent saveGameData{"saveGameDataEvent"};
  engine::GameEvent updateUI{"updateUIEvent"};
  engine::GameEvent achievements{"loadAchievementStatesEvent"};
  engine::GameEvent progressBars{"updateLevelsProgressBars"};
  PuzzleInstanceGameEvent updateStats{"updatePuzzleStatsEvent"};
  std::vector<std::string> raised;
};

// A first start and a reset of all progress end in the same values: the rebuilt defaults.
enum class Way { FirstStart, Reset };

struct DefaultsCase {
  const char* name;
  Way way;
  // A debug line that must be among the messages. For a reset they are cleared just before the
  // request, so an earlier line can't satisfy the check.
  const char* postedOnTheWay;
  std::vector<std::string> raised;  // channels the manager raised on the way
};

class RebuiltDefaultsTest : public GameStatsTest,
                            public ::testing::WithParamInterface<DefaultsCase> {
 protected:
  // Brings the managers to the default values by either route, so that one test body can check
  // both.
  void Reach(Way way) {
    if (way == Way::FirstStart) {
      // Values left in the variables before the load. The file has no keys for them, so they end
      // at 0 only if the load writes a default instead of skipping what it can't find.
      coinAmount.SetValue(7);
      playtime.SetValue(99);
      BuildBoth();
      loadGameData.Raise();  // the cloud manager's request after sign-in
      return;
    }
    BuildBoth();
    Solve(Easy(0), 18, false);
    coinAmount.SetValue(30);
    coinsEarned.SetValue(30);
    withinTimeLimit.SetValue(1);
    playtime.SetValue(18);
    saveGameData.Raise();
    // Proves there is something to delete; otherwise the later checks for absent keys would hold
    // even if nothing had been saved.
    ASSERT_EQ(Stored<int>(Stats::kCoinAmountKey, -9), 30);
    // From here on only the reset counts. Its single reload raises three channels, while the first
    // start, which isn't cleared, records six from two loads.
    messages.clear();
    raised.clear();
    deleteSaves.Raise();
  }
};

TEST_P(RebuiltDefaultsTest, EveryStatisticTakesItsFirstStartValue) {
  const DefaultsCase& c = GetParam();
  Reach(c.way);

  // The model has 3 + 1 + 1 + 1 puzzles, which gives the set sizes 3 and 1 and the total of 6.
  EXPECT_EQ(maxLevel[0].Value(), 3);
  EXPECT_EQ(maxLevel[1].Value(), 1);
  EXPECT_EQ(totalPuzzles.Value(), 6);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(solved[i].Value(), 0);
    EXPECT_EQ(noHint[i].Value(), 0);
    EXPECT_EQ(totalTime[i].Value(), 0.0f);
    // With nothing solved there is no division by the count; -1 stands for "no average".
    EXPECT_EQ(average[i].Value(), -1.0f);
    EXPECT_EQ(bestTime[i].Value(), kNoBest);
    EXPECT_EQ(bestLevel[i].Value(), -1);
    EXPECT_EQ(Stored<int>(Stats::kTotalPuzzlesSolvedKeys[i], -9), 0);
    EXPECT_EQ(Stored<int>(Stats::kTotalOfPuzzlesSolvedWithoutHintsKeys[i], -9), 0);
    EXPECT_EQ(Stored<float>(Stats::kBestTimeKeys[i], -9), kNoBest);
    EXPECT_EQ(Stored<int>(Stats::kBestTimeLevelKeys[i], -9), -1);
    // A load works the average out without storing it. In the reset case `Solve` had stored one
    // for Easy, and it has to be gone again.
    EXPECT_FALSE(store->KeyExists(Stats::kAverageSolveTimeKeys[i]));
    // Only Easy's total has a default below 0, so only it is rebuilt and stored.
    EXPECT_EQ(store->KeyExists(Stats::kTotalSolveTimeKeys[i]), i == 0);
  }
  // Differs from a single set, whose average is -1 when nothing is solved: the overall value falls
  // back to 0.
  EXPECT_EQ(overallAverage.Value(), 0.0f);
  EXPECT_EQ(totalSolved.Value(), 0);
  EXPECT_EQ(totalNoHint.Value(), 0);
  EXPECT_EQ(coinAmount.Value(), 0);
  EXPECT_EQ(coinsEarned.Value(), 0);
  EXPECT_EQ(withinTimeLimit.Value(), 0);
  EXPECT_EQ(playtime.Value(), 0.0f);
  EXPECT_TRUE(isFirstTimePlaying.Value());
  EXPECT_FALSE(Easy(0).solved);
  // The coin default reaches the variable but not the file, unlike the rebuilt per-set values
  // above.
  EXPECT_FALSE(store->KeyExists(Stats::kCoinAmountKey));
  EXPECT_FALSE(store->KeyExists(Easy(0).puzzleGuid));
  EXPECT_TRUE(Posted(c.postedOnTheWay));
  EXPECT_TRUE(Posted("Loading Game Stats.."));
  EXPECT_TRUE(Posted("LoadGameStats - totalPlaytime: 00:00"));
  EXPECT_EQ(raised, c.raised);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RebuiltDefaultsTest,
    ::testing::Values(
        // Once for the load at creation, once for the reload.
        DefaultsCase{"FirstStart",
                     Way::FirstStart,
                     "Loading Game Stats..",
                     {"achievements", "bars", "ui", "achievements", "bars", "ui"}},
        DefaultsCase{"Reset", Way::Reset, "Deleting Game Stats..", {"achievements", "bars", "ui"}}),
    [](const ::testing::TestParamInfo<DefaultsCase>& info) { return info.param.name; });

TEST_F(GameStatsTest, MissingKeysAreRebuiltFromTheRecords) {
  StoreSolved(Easy(0), 30, false);
  StoreSolved(Easy(1), 20, true);
  StoreSolved(Easy(2), 20, false);  // ties with Easy #2: the lower index keeps the best time
  PuzzleInstance& advanced = *(*model.advancedLevelPuzzleInstances)[0];
  StoreSolved(advanced, 60, true);
  BuildBoth();

  // Easy's times are 30 + 20 + 20 = 70 seconds over three solves, about 23.3 on average, and two
  // of the three went without a hint.
  EXPECT_EQ(solved[0].Value(), 3);
  EXPECT_EQ(noHint[0].Value(), 2);
  EXPECT_EQ(totalTime[0].Value(), 70.0f);
  EXPECT_FLOAT_EQ(average[0].Value(), 70.0f / 3);
  EXPECT_EQ(bestTime[0].Value(), 20.0f);
  // An index into the set, counted from 0, so 1 is the second Easy puzzle.
  EXPECT_EQ(bestLevel[0].Value(), 1);
  EXPECT_EQ(solved[2].Value(), 1);
  EXPECT_EQ(noHint[2].Value(), 0);
  EXPECT_EQ(totalTime[2].Value(), 60.0f);
  EXPECT_EQ(bestLevel[2].Value(), 0);
  EXPECT_EQ(totalSolved.Value(), 4);
  EXPECT_EQ(totalNoHint.Value(), 2);
  // The mean of the set averages, not of the puzzles: (23.3 + 60) / 2 is about 41.7, while 130
  // seconds over 4 puzzles would give 32.5.
  EXPECT_FLOAT_EQ(overallAverage.Value(), (70.0f / 3 + 60.0f) / 2);
  // Rebuilt values are also written back, so the next load finds them as stored keys.
  EXPECT_EQ(Stored<int>(Stats::kTotalPuzzlesSolvedKeys[0], -9), 3);
  EXPECT_EQ(Stored<int>(Stats::kTotalOfPuzzlesSolvedWithoutHintsKeys[0], -9), 2);
  EXPECT_EQ(Stored<float>(Stats::kTotalSolveTimeKeys[0], -9), 70.0f);
  EXPECT_EQ(Stored<float>(Stats::kTotalSolveTimeKeys[2], -9), 60.0f);
  EXPECT_EQ(Stored<float>(Stats::kBestTimeKeys[0], -9), 20.0f);
  EXPECT_EQ(Stored<int>(Stats::kBestTimeLevelKeys[0], -9), 1);
}

TEST_F(GameStatsTest, StoredValuesAreKeptAndAZeroTotalIsRebuiltOnlyForSolvedSets) {
  // The records add up to 3 solves in 30 seconds, all without hints, with a best of 5 at index 2.
  // The file disagrees on several points, which shows which source wins.
  StoreSolved(Easy(0), 10, false);
  StoreSolved(Easy(1), 15, false);
  StoreSolved(Easy(2), 5, false);
  engine::SaveStore::Batch batch;
  batch.Save(Stats::kCoinAmountKey, 250)
      .Save(Stats::kTotalCoinsEarnedKey, 900)
      .Save(Stats::kTotalPuzzlesSolvedWithinTimeLimitKey, 4)
      .Save(Stats::kTotalPlaytimeKey, 125.9f)
      .Save(Stats::kTotalPuzzlesSolvedKeys[0], 3)
      .Save(Stats::kTotalSolveTimeKeys[0], 0.0f)  // with 3 solved: rebuilt
      .Save(Stats::kTotalPuzzlesSolvedKeys[1], 0)
      .Save(Stats::kTotalSolveTimeKeys[1], 0.0f)                 // with none solved: kept
      .Save(Stats::kTotalOfPuzzlesSolvedWithoutHintsKeys[0], 1)  // kept, though records say 3
      .Save(Stats::kBestTimeKeys[0], 8.0f)
      .Save(Stats::kBestTimeLevelKeys[0], 2)
      .Save(Stats::kBestTimeKeys[1], kNoBest)  // an unsolved set's rebuilt value stays
      .Save(Stats::kBestTimeLevelKeys[1], -1);
  store->SaveAll(batch);
  BuildBoth();

  EXPECT_EQ(coinAmount.Value(), 250);
  EXPECT_EQ(coinsEarned.Value(), 900);
  EXPECT_EQ(withinTimeLimit.Value(), 4);
  EXPECT_EQ(playtime.Value(), 125.9f);
  // 125.9 seconds are 2 minutes and 5.9 seconds; the fraction is cut off, since rounding would
  // show 02:06.
  EXPECT_TRUE(Posted("LoadGameStats - totalPlaytime: 02:05"));
  EXPECT_EQ(totalTime[0].Value(), 30.0f);
  EXPECT_EQ(Stored<float>(Stats::kTotalSolveTimeKeys[0], -9), 30.0f);
  // Worked out from the rebuilt total, 30 / 3; the stored 0 would have given 0.
  EXPECT_EQ(average[0].Value(), 10.0f);
  EXPECT_EQ(totalTime[1].Value(), 0.0f);
  EXPECT_EQ(average[1].Value(), -1.0f);
  EXPECT_EQ(noHint[0].Value(), 1);
  // The stored 8 stands although a record holds a faster 5: an existing key isn't checked against
  // the records.
  EXPECT_EQ(bestTime[0].Value(), 8.0f);
  EXPECT_EQ(bestLevel[0].Value(), 2);
  EXPECT_EQ(bestTime[1].Value(), kNoBest);
  EXPECT_EQ(bestLevel[1].Value(), -1);
}

TEST_F(GameStatsTest, TheOverallAverageCountsOnlySetsWithAnAverage) {
  struct Case {
    std::array<int, 4> solvedCounts;
    // Sets with solves get a total above 0 here, because a stored 0 would be rebuilt from the
    // records and replace the case's numbers.
    std::array<float, 4> totals;
    float expected;
  };
  // Averages (30, -1, 60, -1) and four of -1.
  const Case cases[] = {
      {{1, 0, 2, 0}, {30, 0, 120, 0}, 45.0f},
      {{0, 0, 0, 0}, {0, 0, 0, 0}, 0.0f},
      {{2, 1, 1, 4}, {10, 20, 30, 40}, (5.0f + 20 + 30 + 10) / 4},
  };
  GameStatsManager* m = BuildBoth();
  for (const Case& c : cases) {
    engine::SaveStore::Batch batch;
    for (std::size_t i = 0; i < 4; ++i) {
      batch.Save(Stats::kTotalPuzzlesSolvedKeys[i], c.solvedCounts[i])
          .Save(Stats::kTotalSolveTimeKeys[i], c.totals[i]);
    }
    store->SaveAll(batch);
    // Called directly, without the save system's load around it, since only statistics keys have
    // changed.
    m->LoadGameStats();
    // First case: 30 / 1 and 120 / 2 give 30 and 60, whose mean is 45. Counting the two -1 entries
    // as averages would give 88 / 4 = 22.
    EXPECT_FLOAT_EQ(overallAverage.Value(), c.expected) << c.totals[0] << " " << c.totals[2];
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(average[i].Value(),
                c.solvedCounts[i] < 1 ? -1.0f : c.totals[i] / c.solvedCounts[i]);
    }
  }
}

TEST_F(GameStatsTest, AFirstSolveUpdatesAndStoresItsSet) {
  struct Case {
    float seconds;
    bool hint;
    bool newBest;
  };
  // Best time 20.0 from Easy #1.
  const Case cases[] = {{19.5f, false, true}, {20.0f, false, false}, {25.0f, true, false}};
  GameStatsManager* m = BuildBoth();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // The round before left this record solved in the model.
    Easy(2).solved = false;
    // Puts back the same start for each round: one solve of 20 seconds without a hint, by the
    // puzzle at index 0.
    store->SaveAll(engine::SaveStore::Batch()
                       .Save(Stats::kTotalPuzzlesSolvedKeys[0], 1)
                       .Save(Stats::kTotalOfPuzzlesSolvedWithoutHintsKeys[0], 1)
                       .Save(Stats::kTotalSolveTimeKeys[0], 20.0f)
                       .Save(Stats::kBestTimeKeys[0], 20.0f)
                       .Save(Stats::kBestTimeLevelKeys[0], 0));
    m->LoadGameStats();
    ASSERT_EQ(bestTime[0].Value(), 20.0f);
    // Cleared after the load, which raises channels of its own; what remains at the end comes from
    // the solve.
    cloudRequests = 0;
    raised.clear();

    Solve(Easy(2), c.seconds, c.hint);
    // A new best has to be strictly faster: 19.5 replaces 20, while an equal 20 leaves both the
    // time and the level as they were.
    EXPECT_EQ(bestTime[0].Value(), c.newBest ? c.seconds : 20.0f);
    EXPECT_EQ(bestLevel[0].Value(), c.newBest ? 2 : 0);
    EXPECT_EQ(Stored<float>(Stats::kBestTimeKeys[0], -9), bestTime[0].Value());
    EXPECT_EQ(Stored<int>(Stats::kBestTimeLevelKeys[0], -9), bestLevel[0].Value());
    // Added to the loaded count of 1. A recount of the records would give 1, as Easy #3 is the
    // only one solved in the model.
    EXPECT_EQ(solved[0].Value(), 2);
    EXPECT_EQ(Stored<int>(Stats::kTotalPuzzlesSolvedKeys[0], -9), 2);
    EXPECT_EQ(totalTime[0].Value(), 20 + c.seconds);
    EXPECT_EQ(Stored<float>(Stats::kTotalSolveTimeKeys[0], -9), 20 + c.seconds);
    EXPECT_EQ(noHint[0].Value(), c.hint ? 1 : 2);
    EXPECT_EQ(Stored<int>(Stats::kTotalOfPuzzlesSolvedWithoutHintsKeys[0], -9), c.hint ? 1 : 2);
    // The totals 39.5, 40 and 45 halve to 19.75, 20 and 22.5. These are exact in binary, so plain
    // equality works.
    EXPECT_EQ(average[0].Value(), (20 + c.seconds) / 2);
    EXPECT_EQ(Stored<float>(Stats::kAverageSolveTimeKeys[0], -9), (20 + c.seconds) / 2);
    EXPECT_EQ(totalSolved.Value(), 2);
    EXPECT_EQ(totalNoHint.Value(), noHint[0].Value());
    // The other three sets have no average, so the overall one equals Easy's.
    EXPECT_EQ(overallAverage.Value(), average[0].Value());
    // Nothing else is stored or asked for.
    EXPECT_FALSE(store->KeyExists(Stats::kCoinAmountKey));
    EXPECT_EQ(cloudRequests, 0);
    EXPECT_TRUE(raised.empty());
  }
}

TEST_F(GameStatsTest, ARecordThatIsNotSolvedChangesNothing) {
  BuildBoth();
  // The whole text of the file is compared, which catches a write to any key and not just to those
  // named below.
  const std::string before = ReadText(SaveFile());
  updateStats.Raise(Easy(1));
  // A copy, so the model's own record stays unsolved.
  PuzzleInstance outside = Easy(0);
  outside.solved = true;
  // A value that belongs to none of the four sets, so no per-set variable or key may be touched
  // for it.
  outside.difficult = static_cast<Difficult>(7);
  // One second would beat the "no best" value at once, so an update that reached Easy by mistake
  // would show in the last check.
  outside.elapsedTime = 1;
  updateStats.Raise(outside);  // only the totals are recomputed, from unchanged values
  EXPECT_EQ(ReadText(SaveFile()), before);
  EXPECT_EQ(solved[0].Value(), 0);
  EXPECT_EQ(totalSolved.Value(), 0);
  EXPECT_EQ(bestTime[0].Value(), kNoBest);
}

TEST_F(GameStatsTest, SaveGameDataStoresTheFlagThenAsksForTheUploadThenStoresTheStats) {
  BuildBoth();
  messages.clear();
  coinAmount.SetValue(12);
  coinsEarned.SetValue(40);
  withinTimeLimit.SetValue(3);
  // 6000 seconds are 100 minutes; the message goes on counting minutes and doesn't turn 60 of them
  // into an hour.
  playtime.SetValue(6000);
  isFirstTimePlaying.SetValue(false);
  solved[0].SetValue(5);  // per-set values are stored only when they change
  // Both flags start with the opposite of what is expected, so the test also fails if the listener
  // isn't called.
  bool coinsStoredAtUpload = true;
  bool flagStoredAtUpload = false;
  // Runs inside the save, at the moment the upload is asked for, and so sees the file as it is
  // between the two writes.
  saveToCloud.AddListener([&] {
    coinsStoredAtUpload = store->KeyExists(Stats::kCoinAmountKey);
    flagStoredAtUpload = !Stored<bool>(Stats::kIsFirstTimePlayingKey, true);
  });
  saveGameData.Raise();

  EXPECT_EQ(Stored<int>(Stats::kCoinAmountKey, -9), 12);
  EXPECT_EQ(Stored<int>(Stats::kTotalCoinsEarnedKey, -9), 40);
  EXPECT_EQ(Stored<int>(Stats::kTotalPuzzlesSolvedWithinTimeLimitKey, -9), 3);
  EXPECT_EQ(Stored<float>(Stats::kTotalPlaytimeKey, -9), 6000.0f);
  EXPECT_FALSE(Stored<bool>(Stats::kIsFirstTimePlayingKey, true));
  // The 5 set by hand above isn't stored; the key still holds the 0 written when the load rebuilt
  // it.
  EXPECT_EQ(Stored<int>(Stats::kTotalPuzzlesSolvedKeys[0], -9), 0);
  EXPECT_TRUE(flagStoredAtUpload);
  EXPECT_FALSE(coinsStoredAtUpload);
  EXPECT_EQ(messages, (std::vector<std::string>{"Saving Game Data..", "Saving Game Stats..",
                                                "SaveGameStats - totalPlaytime: 100:00"}));
}

TEST_F(GameStatsTest, NothingIsSavedFromValuesThatWereNotLoaded) {
  StoreSolved(Easy(0), 30, false);
  engine::SaveStore::Batch batch;
  batch.Save(Stats::kCoinAmountKey, 250)
      .Save(Stats::kTotalCoinsEarnedKey, 900)
      .Save(Stats::kTotalPlaytimeKey, 3000.0f)
      .Save(Stats::kTotalPuzzlesSolvedKeys[0], 1)
      .Save(Stats::kIsFirstTimePlayingKey, false);
  store->SaveAll(batch);
  const std::string before = ReadText(SaveFile());
  // Both managers are awake and listening, but no load has run, so the variables don't reflect the
  // file yet.
  BuildBoth(false);
  isFirstTimePlaying.SetValue(true);
  // If this were saved now, it would replace the stored 250 coins.
  coinAmount.SetValue(5);  // a payout before the load
  saveGameData.Raise();
  Solve(Easy(1), 12, false);
  // Neither the save request nor the reported solve may write while the values are unloaded.
  EXPECT_EQ(ReadText(SaveFile()), before);
  EXPECT_EQ(cloudRequests, 0);

  // The load reads the stored values; the held save then stores what was loaded.
  loadGameData.Raise();
  // The load overwrites the early 5; it is neither kept nor added to the stored balance.
  EXPECT_EQ(coinAmount.Value(), 250);
  EXPECT_EQ(Stored<int>(Stats::kCoinAmountKey, -9), 250);
  EXPECT_EQ(Stored<int>(Stats::kTotalCoinsEarnedKey, -9), 900);
  EXPECT_EQ(Stored<float>(Stats::kTotalPlaytimeKey, -9), 3000.0f);
  EXPECT_FALSE(Stored<bool>(Stats::kIsFirstTimePlayingKey, true));
  // The solve reported before the load isn't made up for afterwards: the count stays at the stored
  // 1 and doesn't become 2.
  EXPECT_EQ(Stored<int>(Stats::kTotalPuzzlesSolvedKeys[0], -9), 1);
  EXPECT_EQ(solved[0].Value(), 1);
  // A lower bound, so that the load may ask for uploads of its own besides the held save.
  EXPECT_GE(cloudRequests, 1);
  const auto loaded = std::find(messages.begin(), messages.end(), "Loading Game Stats..");
  const auto saved = std::find(messages.begin(), messages.end(), "Saving Game Stats..");
  EXPECT_LT(loaded, saved);
  // With no save line `saved` would be the end of the list, and the order check above would still
  // pass.
  EXPECT_NE(saved, messages.end());
}

TEST_F(GameStatsTest, ASecondLoadReadsTheFileAfresh) {
  BuildBoth();
  // The file as a cloud copy brings it: other records and statistics.
  StoreSolved(Easy(1), 42, false);
  // Written straight to the file while the variables still hold the defaults from the first load,
  // so matching values later can come only from reading it again.
  store->SaveAll(engine::SaveStore::Batch()
                     .Save(Stats::kCoinAmountKey, 77)
                     .Save(Stats::kTotalPuzzlesSolvedKeys[0], 1)
                     .Save(Stats::kTotalOfPuzzlesSolvedWithoutHintsKeys[0], 1)
                     .Save(Stats::kTotalSolveTimeKeys[0], 42.0f)
                     .Save(Stats::kBestTimeKeys[0], 42.0f)
                     .Save(Stats::kBestTimeLevelKeys[0], 1));
  // Goes through the save system, which reloads the records and then asks for the statistics.
  loadGameData.Raise();
  EXPECT_EQ(coinAmount.Value(), 77);
  EXPECT_EQ(solved[0].Value(), 1);
  EXPECT_EQ(totalTime[0].Value(), 42.0f);
  EXPECT_EQ(bestTime[0].Value(), 42.0f);
  EXPECT_EQ(bestLevel[0].Value(), 1);
  EXPECT_EQ(average[0].Value(), 42.0f);
}

TEST_F(GameStatsTest, TheCountingOperationsFollowTheListOrder) {
  PuzzleInstanceList list;
  const std::array<std::tuple<bool, bool, float>, 5> records = {{
      {false, false, 1.0f},  // unsolved: never counted
      {true, true, 9.0f},
      {true, false, 4.0f},
      {true, false, 4.0f},
      {true, true, 6.0f},
  }};
  for (const auto& [isSolved, hint, seconds] : records) {
    list.push_back(std::make_shared<PuzzleInstance>(
        PuzzleInstance{"g", Difficult::Easy, 0, isSolved, hint, seconds}));
  }
  // Starts at a value no call should leave, so the checks fail if the out parameter isn't written.
  int level = 99;
  // 9 + 4 + 4 + 6 = 23; the unsolved first record would make it 24, and would also be the best
  // time with its 1.0.
  EXPECT_EQ(Stats::GetTotalSolveTime(list), 23.0f);
  EXPECT_EQ(Stats::GetTotalOfPuzzlesSolvedWithoutHints(list), 2);
  EXPECT_EQ(Stats::GetBestTime(list, level), 4.0f);
  // The position in the full list, unsolved records included. Indexes 2 and 3 tie at 4.0 and the
  // first one wins.
  EXPECT_EQ(level, 2);
  // An empty list still writes the level: -1, together with the "no best" time.
  EXPECT_EQ(Stats::GetBestTime({}, level), kNoBest);
  EXPECT_EQ(level, -1);
}

}  // namespace
}  // namespace lastpiece::testing
