#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/data_asset.h"
#include "puzzle/chess_board_theme_so.h"

namespace lastpiece {

// All board themes in display order, found by guid.
class ChessBoardThemeLibrarySO : public engine::DataAsset {
 public:
  explicit ChessBoardThemeLibrarySO(std::string name = "ChessBoardThemeLibrarySO")
      : engine::DataAsset(std::move(name)) {}

  // Null when no theme in the table has the guid.
  ChessBoardThemeSO* GetChessBoardThemeFromGuid(const std::string& guid) const;

  std::vector<ChessBoardThemeSO*> chessBoardThemeSOs;
  std::map<std::string, ChessBoardThemeSO*> guidChessBoardThemeDict;

 protected:
  // Builds the table from the list.
  void OnEnable() override;
};

}  // namespace lastpiece
