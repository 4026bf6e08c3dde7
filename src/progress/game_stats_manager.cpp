/*
 * Keeps the solve statistics, the coin figures and the puzzle records in step between the save
 * store and the shared variables. Loading runs in two stages: LoadGameData brings the records into
 * the model, then LoadGameStats reads the figures and rebuilds missing ones from those records.
 * Each solve then updates its difficulty's figures, stores them at once and refreshes the totals.
 * Saves asked for before the statistics are loaded are held and run at the end of LoadGameStats.
 */
#include "progress/game_stats_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "foundation/optional_wiring.h"
#include "foundation/utils.h"
#include "progress/stored_values.h"

namespace lastpiece {
namespace {

constexpr const char* kOwner = "GameStatsManager";

int SolvedCount(const PuzzleInstanceList& list) {
  return static_cast<int>(std::count_if(
      list.begin(), list.end(), [](const auto& record) { return record && record->solved; }));
}

int Count(const LevelsSO* set) {
  return set ? static_cast<int>(set->puzzles.size()) : 0;
}

}  // namespace

void GameStatsManager::Awake() {
  SingletonMonoBehavior<GameStatsManager>::Awake();
  // Returning before the Listen calls keeps the extra copy from counting each solve a second time.
  if (Instance() != this) return;  // a second copy, removing itself
  engine::DontDestroyOnLoad(gameObject());
  Listen(
      _updatePuzzleStatsEvent, [this](PuzzleInstance& record) { UpdatePuzzleStatsEvent(record); },
      this);
  Listen(
      _loadGameDataEvent, [this] { LoadGameData(); }, this);
  // One listener, as one owner adds only one per channel: the data first, the statistics after.
  Listen(
      _saveGameDataEvent,
      [this] {
        SaveGameData();
        SaveGameStats();
      },
      this);
  Listen(
      _deleteSavedGamesEvent, [this] { DeleteSavedGameStats(); }, this);
  Listen(
      loadGameStatsEvent, [this] { LoadGameStats(); }, this);
  if (loadDataOnAwake) {
    // The records must be loaded before the statistics, since missing figures are computed from
    // them.
    LoadGameData();
    LoadGameStats();
  }
}

void GameStatsManager::Start() {
  if (!loadDataOnStart) return;
  LoadGameData();
  LoadGameStats();
}

void GameStatsManager::OnDestroy() {
  StopListening(_updatePuzzleStatsEvent, this);
  StopListening(_loadGameDataEvent, this);
  StopListening(_saveGameDataEvent, this);
  StopListening(_deleteSavedGamesEvent, this);
  StopListening(loadGameStatsEvent, this);
}

// Groups the variables of each difficulty so one piece of code serves all four. The position of a
// row, its last number and the value of the Difficult enum must agree, because that index also
// picks the save keys and the record list. The rows point to the shared variables, so writing
// through a temporary row changes the real figures.
std::array<GameStatsManager::Difficulty, 4> GameStatsManager::Difficulties() const {
  return {{
      {_totalPuzzlesSolvedEasy, _totalOfPuzzlesSolvedWithoutHintsEasy, totalSolveTimeEasy,
       _averageSolveTimeEasy, _bestTimeEasy, _bestTimeLevelEasy, 0},
      {_totalPuzzlesSolvedIntermediate, _totalOfPuzzlesSolvedWithoutHintsIntermediate,
       totalSolveTimeIntermediate, _averageSolveTimeIntermediate, _bestTimeIntermediate,
       _bestTimeLevelIntermediate, 1},
      {_totalPuzzlesSolvedAdvanced, _totalOfPuzzlesSolvedWithoutHintsAdvanced,
       totalSolveTimeAdvanced, _averageSolveTimeAdvanced, _bestTimeAdvanced, _bestTimeLevelAdvanced,
       2},
      {_totalPuzzlesSolvedExpert, _totalOfPuzzlesSolvedWithoutHintsExpert, totalSolveTimeExpert,
       _averageSolveTimeExpert, _bestTimeExpert, _bestTimeLevelExpert, 3},
  }};
}

void GameStatsManager::Post(const std::string& message) const {
  Raise(_displayDebugMessageEvent, message);
}

template <class T>
T GameStatsManager::Load(const char* key, const T& defaultValue) const {
  return LoadStoredOrDefault(saveStore.get(), key, defaultValue, kOwner);
}

void GameStatsManager::Store(const engine::SaveStore::Batch& batch, const char* what) const {
  if (!batch.empty()) StoreAll(saveStore.get(), batch, kOwner, what);
}

std::shared_ptr<PuzzleInstanceList> GameStatsManager::Records(std::size_t index) const {
  if (!_runtimeGameData) return nullptr;
  return _runtimeGameData->GetPuzzleInstancesByDifficult(static_cast<Difficult>(index));
}

float GameStatsManager::GetTotalSolveTime(const PuzzleInstanceList& list) {
  float total = 0;
  for (const auto& record : list) {
    if (record && record->solved) total += record->elapsedTime;
  }
  return total;
}

int GameStatsManager::GetTotalOfPuzzlesSolvedWithoutHints(const PuzzleInstanceList& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& record) {
    return record && record->solved && !record->usedHint;
  }));
}

// Only a strictly shorter time replaces the best, so the earliest record wins a tie: solved times
// 50, 40, 40 give 40 with bestLevel 1. With nothing solved the result is kNoBestTime and bestLevel
// is -1.
float GameStatsManager::GetBestTime(const PuzzleInstanceList& list, int& bestLevel) {
  bestLevel = -1;
  float best = kNoBestTime;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& record = list[i];
    if (record && record->solved && record->elapsedTime < best) {
      best = record->elapsedTime;
      bestLevel = static_cast<int>(i);
    }
  }
  return best;
}

void GameStatsManager::LoadGameData() {
  if (!_runtimeGameData) return;
  RunTimeGameData& model = *_runtimeGameData;
  // One missing list is enough to have the model updated, so that the loop below has records to
  // fill.
  if (!model.easyLevelPuzzleInstances || !model.intermediateLevelPuzzleInstances ||
      !model.advancedLevelPuzzleInstances || !model.expertLevelPuzzleInstances) {
    model.UpdateData();
  }
  Post("Loading game data...");
  const int counts[] = {Count(model.easyLevels), Count(model.intermediateLevels),
                        Count(model.advancedLevels), Count(model.expertLevels)};
  SetValue(_maxLevelEasy, counts[0]);
  SetValue(_maxLevelIntermediate, counts[1]);
  SetValue(_maxLevelAdvanced, counts[2]);
  SetValue(_maxLevelExpert, counts[3]);
  SetValue(_totalPuzzles, counts[0] + counts[1] + counts[2] + counts[3]);
  for (std::size_t i = 0; i < 4; ++i) LoadPuzzleInstances(Records(i));
  // A save without this key counts as a first play.
  SetValue(isFirstTimePlaying, Load<bool>(kIsFirstTimePlayingKey, true));
}

void GameStatsManager::LoadPuzzleInstances(const std::shared_ptr<PuzzleInstanceList>& list) const {
  if (!list || !saveStore) return;
  // The entry is taken by reference because a changed record is replaced inside the shared list
  // itself. The try block sits within the loop, so one unreadable record does not keep the others
  // from loading.
  for (std::shared_ptr<PuzzleInstance>& entry : *list) {
    if (!entry) continue;
    try {
      // A puzzle with no stored record keeps the one in memory.
      if (!saveStore->KeyExists(entry->puzzleGuid)) continue;
      PuzzleInstance stored = saveStore->Load<PuzzleInstance>(entry->puzzleGuid, *entry);
      // An unchanged record stays the same object, so holders of it keep the live one.
      if (stored != *entry) entry = std::make_shared<PuzzleInstance>(std::move(stored));
    } catch (const std::exception& e) {
      // The save system's load recovers it; the model's record stands meanwhile.
      engine::Log::Error(std::string(kOwner) + ": record " + entry->puzzleGuid +
                         " cannot be read, keeping the one in memory: " + e.what());
    }
  }
}

void GameStatsManager::LoadGameStats() {
  Post("Loading Game Stats..");
  SetValue(_cointAmount, Load<int>(kCoinAmountKey, 0));
  SetValue(_totalCoinsEarned, Load<int>(kTotalCoinsEarnedKey, 0));
  SetValue(_totalPuzzlesSolvedWithinTimeLimit, Load<int>(kTotalPuzzlesSolvedWithinTimeLimitKey, 0));
  SetValue(totalPlaytime, Load<float>(kTotalPlaytimeKey, 0.0f));
  // Figures rebuilt for any of the four difficulties are gathered here and stored together; if
  // none was missing, Store writes nothing.
  engine::SaveStore::Batch rebuilt;
  for (const Difficulty& d : Difficulties()) LoadDifficulty(d, rebuilt);
  Store(rebuilt, "the rebuilt statistics");
  UpdateTotals();
  Post("LoadGameStats - totalPlaytime: " + FormatMinutesSeconds(ValueOf(totalPlaytime)));
  // Set before the events below, so a save or a solve that a listener triggers is handled at once
  // instead of being held or dropped.
  _statsLoaded = true;
  Raise(loadAchievementStatesEvent);
  Raise(updateLevelsProgressBars);
  Raise(_updateUIEvent);
  RunHeldSaves();
}

void GameStatsManager::LoadDifficulty(const Difficulty& d,
                                      engine::SaveStore::Batch& rebuilt) const {
  const std::shared_ptr<PuzzleInstanceList> list = Records(d.index);
  const PuzzleInstanceList records = list ? *list : PuzzleInstanceList{};

  // A default of -1 tells a missing count from a stored 0: a stored 0 is kept, while -1 leads to a
  // recount of the records and a new stored value.
  int solved = Load<int>(kTotalPuzzlesSolvedKeys[d.index], -1);
  if (solved == -1) {
    solved = SolvedCount(records);
    rebuilt.Save(kTotalPuzzlesSolvedKeys[d.index], solved);
  }
  SetValue(d.solved, solved);

  int withoutHints = Load<int>(kTotalOfPuzzlesSolvedWithoutHintsKeys[d.index], -1);
  if (withoutHints == -1) {
    withoutHints = GetTotalOfPuzzlesSolvedWithoutHints(records);
    rebuilt.Save(kTotalOfPuzzlesSolvedWithoutHintsKeys[d.index], withoutHints);
  }
  SetValue(d.withoutHints, withoutHints);

  // A total of 0 is believable only while nothing is solved, so 0 with one or more solves is
  // summed again from the records. A negative total is always rebuilt, which includes a missing
  // one for the first difficulty because of its -1 default.
  float totalTime = Load<float>(kTotalSolveTimeKeys[d.index], d.index == 0 ? -1.0f : 0.0f);
  if (totalTime < 0 || (totalTime <= 0 && solved >= 1)) {
    totalTime = GetTotalSolveTime(records);
    rebuilt.Save(kTotalSolveTimeKeys[d.index], totalTime);
  }
  SetValue(d.totalTime, totalTime);
  // The average follows from the two figures above and is not loaded. -1 marks a difficulty
  // without solves and also avoids a division by zero; 300 over 4 solves gives 75.
  SetValue(d.average, solved < 1 ? -1.0f : totalTime / static_cast<float>(solved));

  float bestTime = Load<float>(kBestTimeKeys[d.index], -1.0f);
  int bestLevel = Load<int>(kBestTimeLevelKeys[d.index], -1);
  // Time and level are rebuilt as a pair, so the level always belongs to the time. GetBestTime
  // overwrites the level loaded above.
  if (bestTime < 0) {
    bestTime = GetBestTime(records, bestLevel);
    rebuilt.Save(kBestTimeKeys[d.index], bestTime).Save(kBestTimeLevelKeys[d.index], bestLevel);
  }
  SetValue(d.bestTime, bestTime);
  SetValue(d.bestTimeLevel, bestLevel);
}

// The overall average is the mean of the difficulty averages, each weighing the same however many
// solves it has. Averages of 60, 120, -1 and -1 give a sum of 180 over 2 counted difficulties, so
// 90.
void GameStatsManager::UpdateTotals() {
  int withoutHints = 0;
  int solved = 0;
  float sum = 0;
  int counted = 0;
  for (const Difficulty& d : Difficulties()) {
    withoutHints += ValueOf(d.withoutHints);
    solved += ValueOf(d.solved);
    const float average = ValueOf(d.average);
    if (average > 0) ++counted;
    // The clamp turns the -1 of an unplayed difficulty into 0, so it does not lower the sum.
    sum += std::clamp(average, 0.0f, kNoBestTime);
  }
  SetValue(_totalOfPuzzlesSolvedWithoutHints, withoutHints);
  SetValue(_totalPuzzlesSolved, solved);
  SetValue(_averageSolveTime, counted > 0 ? sum / static_cast<float>(counted) : 0.0f);
}

void GameStatsManager::UpdatePuzzleStatsEvent(const PuzzleInstance& puzzleInstance) {
  if (!puzzleInstance.solved) return;
  // Before loading, the variables do not yet hold the stored figures, and counting on top of them
  // would overwrite the saved statistics with too small values.
  if (!_statsLoaded) {
    engine::Log::Warning(std::string(kOwner) + ": a solve of " + puzzleInstance.puzzleGuid +
                         " before the statistics were loaded is not counted");
    return;
  }
  const auto index = static_cast<std::int32_t>(puzzleInstance.difficult);
  // A difficulty outside 0 to 3 has no variables or keys, so its solve changes no figures and only
  // the totals are recomputed.
  if (index >= 0 && index < 4) {
    const Difficulty d = Difficulties()[static_cast<std::size_t>(index)];
    engine::SaveStore::Batch batch;
    // With no solve so far the best time is kNoBestTime, so the first solve below that becomes the
    // best. An equal time leaves the older record standing.
    if (puzzleInstance.elapsedTime < ValueOf(d.bestTime)) {
      SetValue(d.bestTime, puzzleInstance.elapsedTime);
      SetValue(d.bestTimeLevel, puzzleInstance.number);
      batch.Save(kBestTimeKeys[d.index], puzzleInstance.elapsedTime)
          .Save(kBestTimeLevelKeys[d.index], puzzleInstance.number);
    }
    const int solved = ValueOf(d.solved) + 1;
    SetValue(d.solved, solved);
    batch.Save(kTotalPuzzlesSolvedKeys[d.index], solved);
    const float totalTime = ValueOf(d.totalTime) + puzzleInstance.elapsedTime;
    SetValue(d.totalTime, totalTime);
    batch.Save(kTotalSolveTimeKeys[d.index], totalTime);
    if (!puzzleInstance.usedHint) {
      const int withoutHints = ValueOf(d.withoutHints) + 1;
      SetValue(d.withoutHints, withoutHints);
      batch.Save(kTotalOfPuzzlesSolvedWithoutHintsKeys[d.index], withoutHints);
    }
    // Both operands already include this solve: 3 solves totalling 300 plus one of 60 give 360 / 4
    // = 90.
    const float average = totalTime / static_cast<float>(solved);
    SetValue(d.average, average);
    batch.Save(kAverageSolveTimeKeys[d.index], average);
    Store(batch, "the statistics of a solve");
  }
  UpdateTotals();
}

void GameStatsManager::SaveGameData() {
  // Saving now could write unloaded values over the stored ones, so the request is only
  // remembered. Several early requests collapse into a single save.
  if (!_statsLoaded) {
    _heldGameData = true;
    return;
  }
  Post("Saving Game Data..");
  if (isFirstTimePlaying) {
    Store(engine::SaveStore::Batch().Save(kIsFirstTimePlayingKey, isFirstTimePlaying->Value()),
          "the first-play flag");
  }
  Raise(saveToCloudEvent);
}

void GameStatsManager::SaveGameStats() {
  if (!_statsLoaded) {
    _heldGameStats = true;
    return;
  }
  Post("Saving Game Stats..");
  engine::SaveStore::Batch batch;
  // A variable that is not wired is left out of the batch, so its stored value is not replaced by
  // a default.
  if (_cointAmount) batch.Save(kCoinAmountKey, _cointAmount->Value());
  if (_totalCoinsEarned) batch.Save(kTotalCoinsEarnedKey, _totalCoinsEarned->Value());
  if (_totalPuzzlesSolvedWithinTimeLimit) {
    batch.Save(kTotalPuzzlesSolvedWithinTimeLimitKey, _totalPuzzlesSolvedWithinTimeLimit->Value());
  }
  Post("SaveGameStats - totalPlaytime: " + FormatMinutesSeconds(ValueOf(totalPlaytime)));
  if (totalPlaytime) batch.Save(kTotalPlaytimeKey, totalPlaytime->Value());
  Store(batch, "the statistics");
}

// Must run after _statsLoaded is set, or both saves would simply be held again. The flags are
// copied and cleared first, so a load triggered from within these saves does not repeat them.
void GameStatsManager::RunHeldSaves() {
  const bool gameData = _heldGameData;
  const bool gameStats = _heldGameStats;
  _heldGameData = _heldGameStats = false;
  if (gameData) SaveGameData();
  if (gameStats) SaveGameStats();
}

void GameStatsManager::DeleteSavedGameStats() {
  Post("Deleting Game Stats..");
  if (saveStore) {
    try {
      if (saveStore->FileExists()) saveStore->DeleteFile();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string(kOwner) + ": the save file could not be deleted: " + e.what());
    }
  }
  // Loading leaves records without a stored key untouched, so the model has to be updated before
  // the reload; otherwise solves from memory could flow back into the rebuilt statistics.
  if (_runtimeGameData) _runtimeGameData->UpdateData();
  // Held saves belong to the progress that is gone.
  _heldGameData = _heldGameStats = false;
  SetValue(_totalCoinsEarned, 0);
  SetValue(_totalPuzzlesSolvedWithinTimeLimit, 0);
  SetValue(totalPlaytime, 0.0f);
  for (const Difficulty& d : Difficulties()) SetValue(d.bestTime, -1.0f);
  // The normal load then supplies the defaults for keys that are gone, the coin balance of 0 among
  // them, and raises the events that redraw the screens.
  LoadGameData();
  LoadGameStats();
}

}  // namespace lastpiece
