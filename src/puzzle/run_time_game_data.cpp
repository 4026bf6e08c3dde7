/*
 * Builds progress records from the four level sets, finds them by guid or difficulty, and switches
 * the board theme. UpdateData fills in only guid, difficulty and position, so solved state and
 * time start at their defaults.
 */
#include "puzzle/run_time_game_data.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/log/log.h"
#include "engine/platform/data_folder.h"

namespace lastpiece {

void RunTimeGameData::UpdateData() {
  // Each build compares guids only with its own. Left uncleared, a second call would find every
  // guid taken and replace them all.
  _usedGuids.clear();
  const std::array<std::pair<LevelsSO*, std::shared_ptr<PuzzleInstanceList>*>, 4> sets = {{
      {easyLevels, &easyLevelPuzzleInstances},
      {intermediateLevels, &intermediateLevelPuzzleInstances},
      {advancedLevels, &advancedLevelPuzzleInstances},
      {expertLevels, &expertLevelPuzzleInstances},
  }};
  for (const auto& [levels, list] : sets) {
    if (levels == nullptr) continue;
    // Built aside and swapped in when complete, so whoever holds the old list keeps it unchanged.
    auto built = std::make_shared<PuzzleInstanceList>();
    std::int32_t position = 0;
    for (PuzzleSO* puzzle : levels->puzzles) {
      if (std::find(_usedGuids.begin(), _usedGuids.end(), puzzle->guid) != _usedGuids.end()) {
        // This changes the asset itself. The earlier puzzle, counting from Easy to Expert, keeps
        // the guid and any progress stored under it.
        puzzle->NewGuid();
      }
      _usedGuids.push_back(puzzle->guid);
      auto record = std::make_shared<PuzzleInstance>();
      record->puzzleGuid = puzzle->guid;
      record->difficult = levels->difficult;
      record->number = position++;
      built->push_back(std::move(record));
    }
    *list = std::move(built);
  }
}

std::shared_ptr<PuzzleInstance> RunTimeGameData::GetPuzzleInstanceByGuid(
    const std::string& guid) const {
  for (const auto* list : {&easyLevelPuzzleInstances, &intermediateLevelPuzzleInstances,
                           &advancedLevelPuzzleInstances, &expertLevelPuzzleInstances}) {
    // A list is null until it is built or loaded, and is then skipped.
    if (!*list) continue;
    for (const auto& record : **list) {
      if (record && record->puzzleGuid == guid) return record;
    }
  }
  return nullptr;
}

std::shared_ptr<PuzzleInstanceList> RunTimeGameData::GetPuzzleInstancesByDifficult(
    Difficult difficult) const {
  return ForDifficult<std::shared_ptr<PuzzleInstanceList>>(
      difficult,
      {easyLevelPuzzleInstances, intermediateLevelPuzzleInstances, advancedLevelPuzzleInstances,
       expertLevelPuzzleInstances},
      nullptr);
}

void RunTimeGameData::SetCurrentChessBoardTheme(const std::string& guid) {
  if (currentChessBoardTheme == nullptr) {
    engine::Log::Error("RunTimeGameData: no current theme to set");
    return;
  }
  ChessBoardThemeSO* theme =
      _chessBoardThemeLibrary ? _chessBoardThemeLibrary->GetChessBoardThemeFromGuid(guid) : nullptr;
  // An unknown guid and a missing library both end up here.
  if (theme == nullptr) theme = defaultChessBoardTheme;
  if (theme == nullptr) {
    engine::Log::Error("RunTimeGameData: theme " + guid + " not found and no default theme");
    return;
  }
  // Overwrites the contents of the current theme and leaves the pointer alone, so other holders of
  // that asset see the change.
  currentChessBoardTheme->SetChessBoardTheme(*theme);
  // A failure to store is only logged: the new theme stays in use, but the choice may not be kept.
  try {
    if (!saveStore) saveStore = std::make_shared<engine::SaveStore>(engine::DataFolder::Path());
    saveStore->Save(kCurrentThemeKey, currentChessBoardTheme->guid);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("RunTimeGameData: could not store the theme choice: ") +
                       e.what());
  }
}

}  // namespace lastpiece
