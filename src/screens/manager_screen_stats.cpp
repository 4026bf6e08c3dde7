/*
 * Creates the object that carries the statistics manager, points the manager's fields at shared
 * variables and event channels, and only then activates it. The run-time game data and its save
 * store come from the content passed in; the counters, times and channels are looked up by key
 * with Shared. The manager holds pointers and not copies, so it works on the same values as other
 * users of those keys, such as the difficulty cards of the start screen. A field added later has
 * to be assigned before the activation at the end.
 */
#include "screens/manager_screen_stats.h"

#include "engine/core/game_object.h"
#include "foundation/shared_keys.h"
#include "progress/game_stats_manager.h"
#include "puzzle/run_time_game_data.h"
#include "screens/game_content.h"

namespace lastpiece {
namespace {

// Stores addresses, so what Shared returns has to outlive the manager. The values kept per
// difficulty come in groups of four (Easy, Intermediate, Advanced, Expert), and a further
// difficulty would need a line in each group. Fields of the same type accept each other's keys
// without a compile error, so a new line is worth checking name against name.
void WireVariables(GameStatsManager& m) {
  m._totalCoinsEarned = &Shared(keys::totalCoinsEarned);
  // The field is spelled _cointAmount and the key coinAmount, so a text search for one does not
  // find the other.
  m._cointAmount = &Shared(keys::coinAmount);
  m._maxLevelEasy = &Shared(keys::maxLevelEasy);
  m._maxLevelIntermediate = &Shared(keys::maxLevelIntermediate);
  m._maxLevelAdvanced = &Shared(keys::maxLevelAdvanced);
  m._maxLevelExpert = &Shared(keys::maxLevelExpert);
  m._totalPuzzlesSolvedEasy = &Shared(keys::totalPuzzlesSolvedEasy);
  m._totalPuzzlesSolvedIntermediate = &Shared(keys::totalPuzzlesSolvedIntermediate);
  m._totalPuzzlesSolvedAdvanced = &Shared(keys::totalPuzzlesSolvedAdvanced);
  m._totalPuzzlesSolvedExpert = &Shared(keys::totalPuzzlesSolvedExpert);
  m._totalPuzzles = &Shared(keys::totalPuzzles);
  m._totalPuzzlesSolved = &Shared(keys::totalPuzzlesSolved);
  m._totalOfPuzzlesSolvedWithoutHintsEasy = &Shared(keys::totalOfPuzzlesSolvedWithoutHintsEasy);
  m._totalOfPuzzlesSolvedWithoutHintsIntermediate =
      &Shared(keys::totalOfPuzzlesSolvedWithoutHintsIntermediate);
  m._totalOfPuzzlesSolvedWithoutHintsAdvanced =
      &Shared(keys::totalOfPuzzlesSolvedWithoutHintsAdvanced);
  m._totalOfPuzzlesSolvedWithoutHintsExpert = &Shared(keys::totalOfPuzzlesSolvedWithoutHintsExpert);
  m._averageSolveTimeEasy = &Shared(keys::averageSolveTimeEasy);
  m._averageSolveTimeIntermediate = &Shared(keys::averageSolveTimeIntermediate);
  m._averageSolveTimeAdvanced = &Shared(keys::averageSolveTimeAdvanced);
  m._averageSolveTimeExpert = &Shared(keys::averageSolveTimeExpert);
  m.totalSolveTimeEasy = &Shared(keys::totalSolveTimeEasy);
  m.totalSolveTimeIntermediate = &Shared(keys::totalSolveTimeIntermediate);
  m.totalSolveTimeAdvanced = &Shared(keys::totalSolveTimeAdvanced);
  m.totalSolveTimeExpert = &Shared(keys::totalSolveTimeExpert);
  m._averageSolveTime = &Shared(keys::averageSolveTime);
  m._bestTimeEasy = &Shared(keys::bestTimeEasy);
  m._bestTimeIntermediate = &Shared(keys::bestTimeIntermediate);
  m._bestTimeAdvanced = &Shared(keys::bestTimeAdvanced);
  m._bestTimeExpert = &Shared(keys::bestTimeExpert);
  m._bestTimeLevelEasy = &Shared(keys::bestTimeLevelEasy);
  m._bestTimeLevelIntermediate = &Shared(keys::bestTimeLevelIntermediate);
  m._bestTimeLevelAdvanced = &Shared(keys::bestTimeLevelAdvanced);
  m._bestTimeLevelExpert = &Shared(keys::bestTimeLevelExpert);
  m._totalPuzzlesSolvedWithinTimeLimit = &Shared(keys::totalPuzzlesSolvedWithinTimeLimit);
  m._totalOfPuzzlesSolvedWithoutHints = &Shared(keys::totalOfPuzzlesSolvedWithoutHints);
  m.isFirstTimePlaying = &Shared(keys::isFirstTimePlaying);
  m.totalPlaytime = &Shared(keys::totalPlaytime);
}

void WireChannels(GameStatsManager& m) {
  m._loadGameDataEvent = &Shared(keys::loadGameDataEvent);
  m.loadGameStatsEvent = &Shared(keys::loadGameStatsEvent);
  m._saveGameDataEvent = &Shared(keys::saveGameDataEvent);
  m._updateUIEvent = &Shared(keys::updateUIEvent);
  m._deleteSavedGamesEvent = &Shared(keys::deleteSavedGamesEvent);
  m.loadAchievementStatesEvent = &Shared(keys::loadAchievementStatesEvent);
  m._updatePuzzleStatsEvent = &Shared(keys::updatePuzzleStatsEvent);
  m.saveToCloudEvent = &Shared(keys::saveToCloud);
  m._displayDebugMessageEvent = &Shared(keys::displayDebugMessageEvent);
  // BuildDifficultyPage gives this same channel to its LevelSelectUI, which is how the manager and
  // the cards are linked without a pointer to each other.
  m.updateLevelsProgressBars = &Shared(keys::updateLevelsProgressBars);
}

}  // namespace

// Needs content.runTimeGameData to be set, since its saveStore is read here without a null test.
GameStatsManager* BuildGameStatsManagerObject(const GameContent& content) {
  // Built inactive so that every field is in place before it wakes. The save system's load at
  // creation ends with the statistics; the set sizes come with the load at the first frame,
  // without waiting for the sign-in's reload.
  engine::GameObject* go = engine::GameObject::Create("GameStatsManager", nullptr, false);
  auto* m = go->AddComponent<GameStatsManager>();
  m->loadDataOnStart = true;
  m->_runtimeGameData = content.runTimeGameData;
  // Taken from the run-time data and not created anew, so statistics and puzzle progress go
  // through one store.
  m->saveStore = content.runTimeGameData->saveStore;
  WireVariables(*m);
  WireChannels(*m);
  go->SetActive(true);
  return m;
}

}  // namespace lastpiece
