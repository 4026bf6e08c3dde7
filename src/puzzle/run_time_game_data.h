#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/storage/save_store.h"
#include "puzzle/chess_board_theme_library_so.h"
#include "puzzle/chess_board_theme_so.h"
#include "puzzle/difficult.h"
#include "puzzle/levels_so.h"
#include "puzzle/puzzle_instance.h"

namespace lastpiece {

// The runtime progress model: one list of progress records per difficulty set, and the board
// theme in use.
class RunTimeGameData : public engine::DataAsset {
 public:
  static constexpr const char* kCurrentThemeKey = "currentChessBoardsThemeGuid";

  explicit RunTimeGameData(std::string name = "RunTimeGameData")
      : engine::DataAsset(std::move(name)) {}

  // New lists of fresh records from the four sets; a guid repeated across the build is
  // replaced on the later puzzle. A missing set leaves its list as it was.
  void UpdateData();
  // Searches Easy to Expert; null when no record has the guid.
  std::shared_ptr<PuzzleInstance> GetPuzzleInstanceByGuid(const std::string& guid) const;
  // The live list; null for a value outside the four difficulties.
  std::shared_ptr<PuzzleInstanceList> GetPuzzleInstancesByDifficult(Difficult difficult) const;
  // Copies the library's theme with that guid (else the default one) into the current theme
  // and stores the guid of the theme now in use.
  void SetCurrentChessBoardTheme(const std::string& guid);

  // Null until built or loaded.
  std::shared_ptr<PuzzleInstanceList> easyLevelPuzzleInstances;
  std::shared_ptr<PuzzleInstanceList> intermediateLevelPuzzleInstances;
  std::shared_ptr<PuzzleInstanceList> advancedLevelPuzzleInstances;
  std::shared_ptr<PuzzleInstanceList> expertLevelPuzzleInstances;
  ChessBoardThemeLibrarySO* _chessBoardThemeLibrary = nullptr;
  ChessBoardThemeSO* currentChessBoardTheme = nullptr;
  ChessBoardThemeSO* defaultChessBoardTheme = nullptr;
  LevelsSO* easyLevels = nullptr;
  LevelsSO* intermediateLevels = nullptr;
  LevelsSO* advancedLevels = nullptr;
  LevelsSO* expertLevels = nullptr;

  // Where the theme choice is stored: the game's save store. Unset, the default save file in
  // the data folder.
  std::shared_ptr<engine::SaveStore> saveStore;

 private:
  std::vector<std::string> _usedGuids;
};

}  // namespace lastpiece
