#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/storage/save_store.h"
#include "foundation/singleton_mono_behavior.h"
#include "puzzle/puzzle_instance.h"
#include "puzzle/run_time_game_data.h"

namespace lastpiece {

// The player's statistics: per difficulty the puzzles solved, those solved without a hint, the
// total and average solving time and the best time with its puzzle; the totals across the sets;
// the coin balance, the coins earned, the puzzles solved within the time limit, the play time and
// the first-play flag. Each value is a shared variable; a per-difficulty value whose key is
// missing is rebuilt from the progress records. Kept across screen changes.
//
// Nothing is saved before the statistics have been loaded once: a save asked for earlier waits
// and runs after that load, and a first solve reported earlier is not counted (its sums would
// start from values never read), so such values cannot replace the stored ones.
class GameStatsManager : public SingletonMonoBehavior<GameStatsManager> {
 public:
  static constexpr const char* kCoinAmountKey = "coinAmount";
  static constexpr const char* kTotalCoinsEarnedKey = "totalCoinsEarned";
  static constexpr const char* kTotalPuzzlesSolvedWithinTimeLimitKey =
      "totalPuzzlesSolvedWithinTimeLimit";
  static constexpr const char* kTotalPlaytimeKey = "totalPlaytime";
  static constexpr const char* kIsFirstTimePlayingKey = "isFirstTimePlaying";
  static constexpr std::array<const char*, 4> kTotalPuzzlesSolvedKeys = {
      "totalPuzzlesSolvedEasy", "totalPuzzlesSolvedIntermediate", "totalPuzzlesSolvedAdvanced",
      "totalPuzzlesSolvedExpert"};
  static constexpr std::array<const char*, 4> kTotalOfPuzzlesSolvedWithoutHintsKeys = {
      "totalOfPuzzlesSolvedWithoutHintsEasy", "totalOfPuzzlesSolvedWithoutHintsIntermediate",
      "totalOfPuzzlesSolvedWithoutHintsAdvanced", "totalOfPuzzlesSolvedWithoutHintsExpert"};
  static constexpr std::array<const char*, 4> kTotalSolveTimeKeys = {
      "totalSolveTimeEasySaveId", "totalSolveTimeIntermediateSaveId",
      "totalSolveTimeAdvancedSaveId", "totalSolveTimeExpertSaveId"};
  static constexpr std::array<const char*, 4> kAverageSolveTimeKeys = {
      "averageSolveTimeEasy", "averageSolveTimeIntermediate", "averageSolveTimeAdvanced",
      "averageSolveTimeExpert"};
  static constexpr std::array<const char*, 4> kBestTimeKeys = {
      "bestTimeEasy", "bestTimeIntermediate", "bestTimeAdvanced", "bestTimeExpert"};
  static constexpr std::array<const char*, 4> kBestTimeLevelKeys = {
      "bestTimeLevelEasy", "bestTimeLevelIntermediate", "bestTimeLevelAdvanced",
      "bestTimeLevelExpert"};
  // What an unsolved set's best time reads as.
  static constexpr float kNoBestTime = 3.4028235e38f;

  bool loadDataOnAwake = false;
  bool loadDataOnStart = false;
  engine::IntVariable* _totalCoinsEarned = nullptr;
  engine::IntVariable* _cointAmount = nullptr;  // the coin balance
  engine::IntVariable* _maxLevelEasy = nullptr;
  engine::IntVariable* _maxLevelIntermediate = nullptr;
  engine::IntVariable* _maxLevelAdvanced = nullptr;
  engine::IntVariable* _maxLevelExpert = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedEasy = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedIntermediate = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedAdvanced = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedExpert = nullptr;
  engine::IntVariable* _totalPuzzles = nullptr;
  engine::IntVariable* _totalPuzzlesSolved = nullptr;
  engine::IntVariable* _totalOfPuzzlesSolvedWithoutHintsEasy = nullptr;
  engine::IntVariable* _totalOfPuzzlesSolvedWithoutHintsIntermediate = nullptr;
  engine::IntVariable* _totalOfPuzzlesSolvedWithoutHintsAdvanced = nullptr;
  engine::IntVariable* _totalOfPuzzlesSolvedWithoutHintsExpert = nullptr;
  engine::FloatVariable* _averageSolveTimeEasy = nullptr;
  engine::FloatVariable* _averageSolveTimeIntermediate = nullptr;
  engine::FloatVariable* _averageSolveTimeAdvanced = nullptr;
  engine::FloatVariable* _averageSolveTimeExpert = nullptr;
  engine::FloatVariable* totalSolveTimeEasy = nullptr;
  engine::FloatVariable* totalSolveTimeIntermediate = nullptr;
  engine::FloatVariable* totalSolveTimeAdvanced = nullptr;
  engine::FloatVariable* totalSolveTimeExpert = nullptr;
  engine::FloatVariable* _averageSolveTime = nullptr;
  engine::FloatVariable* _bestTimeEasy = nullptr;
  engine::FloatVariable* _bestTimeIntermediate = nullptr;
  engine::FloatVariable* _bestTimeAdvanced = nullptr;
  engine::FloatVariable* _bestTimeExpert = nullptr;
  engine::IntVariable* _bestTimeLevelEasy = nullptr;
  engine::IntVariable* _bestTimeLevelIntermediate = nullptr;
  engine::IntVariable* _bestTimeLevelAdvanced = nullptr;
  engine::IntVariable* _bestTimeLevelExpert = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedWithinTimeLimit = nullptr;
  engine::IntVariable* _totalOfPuzzlesSolvedWithoutHints = nullptr;
  RunTimeGameData* _runtimeGameData = nullptr;
  engine::GameEvent* _loadGameDataEvent = nullptr;
  engine::GameEvent* loadGameStatsEvent = nullptr;
  engine::GameEvent* _saveGameDataEvent = nullptr;
  engine::GameEvent* _updateUIEvent = nullptr;
  engine::GameEvent* _deleteSavedGamesEvent = nullptr;
  engine::GameEvent* loadAchievementStatesEvent = nullptr;
  PuzzleInstanceGameEvent* _updatePuzzleStatsEvent = nullptr;
  engine::GameEvent* saveToCloudEvent = nullptr;
  engine::StringGameEvent* _displayDebugMessageEvent = nullptr;
  engine::GameEvent* updateLevelsProgressBars = nullptr;
  engine::BoolVariable* isFirstTimePlaying = nullptr;
  engine::FloatVariable* totalPlaytime = nullptr;

  // The store the keys live in: the save system's. Without one nothing is read or written.
  std::shared_ptr<engine::SaveStore> saveStore;

  void LoadGameData();
  void LoadGameStats();
  void UpdatePuzzleStatsEvent(const PuzzleInstance& puzzleInstance);
  void SaveGameData();
  void SaveGameStats();
  void DeleteSavedGameStats();

  // Over one progress list: the summed solving time of its solved records, the number of them
  // solved without a hint, and the lowest solving time (kNoBestTime when none is solved) with the
  // index that set it first (-1 for none) in `bestLevel`.
  static float GetTotalSolveTime(const PuzzleInstanceList& list);
  static int GetTotalOfPuzzlesSolvedWithoutHints(const PuzzleInstanceList& list);
  static float GetBestTime(const PuzzleInstanceList& list, int& bestLevel);

  bool statsLoaded() const { return _statsLoaded; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The variables and keys of one difficulty.
  struct Difficulty {
    engine::IntVariable* solved;
    engine::IntVariable* withoutHints;
    engine::FloatVariable* totalTime;
    engine::FloatVariable* average;
    engine::FloatVariable* bestTime;
    engine::IntVariable* bestTimeLevel;
    std::size_t index;
  };

  std::array<Difficulty, 4> Difficulties() const;
  void Post(const std::string& message) const;
  template <class T>
  T Load(const char* key, const T& defaultValue) const;
  void Store(const engine::SaveStore::Batch& batch, const char* what) const;
  std::shared_ptr<PuzzleInstanceList> Records(std::size_t index) const;
  void LoadPuzzleInstances(const std::shared_ptr<PuzzleInstanceList>& list) const;
  void LoadDifficulty(const Difficulty& d, engine::SaveStore::Batch& rebuilt) const;
  void UpdateTotals();
  void RunHeldSaves();

  bool _statsLoaded = false;
  bool _heldGameData = false;
  bool _heldGameStats = false;
};

}  // namespace lastpiece
