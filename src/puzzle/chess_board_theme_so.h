#pragma once

#include <string>

#include "engine/assets/data_asset.h"
#include "engine/core/math.h"
#include "engine/localization/localized_string.h"
#include "engine/render2d/sprite.h"
#include "puzzle/chess_piece_so.h"

namespace lastpiece {

// A board theme: the board and piece pictures and the highlight and outline colours.
class ChessBoardThemeSO : public engine::DataAsset {
 public:
  static constexpr const char* kGuidNotSet = "guid not set";

  explicit ChessBoardThemeSO(std::string name = "ChessBoardThemeSO")
      : engine::DataAsset(name), _objectName(std::move(name)) {}

  // The display name in the selected language when its table is loaded, else the last one.
  std::string GetName();
  void UpdateName(const std::string& name);
  // Takes the other theme's guid, pictures and colours; not its names.
  void SetChessBoardTheme(const ChessBoardThemeSO& chessBoardTheme);

  // Follows the localized name while the theme is enabled.
  const std::string& objectName() const { return _objectName; }

  engine::LocalizedString localizedString;
  std::string guid = kGuidNotSet;
  engine::SpritePtr icon;
  ChessSetUI whiteSet;
  ChessSetUI blackSet;
  engine::SpritePtr boardImage;
  engine::Color possibleMovementsHightlightColor;
  engine::Color allMovementsHighlightColor;
  engine::Color outlineColorBlack;
  engine::Color outlineColorWhite;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int AddNameHandler();

  std::string _objectName;
  int _nameHandler = 0;
};

}  // namespace lastpiece
