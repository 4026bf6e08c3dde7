/*
 * Keeps a theme's display name in step with its localized string and copies the look of one theme
 * onto another. An enabled theme holds one lasting handler.
 */
#include "puzzle/chess_board_theme_so.h"

#include "engine/platform/guid.h"

namespace lastpiece {

int ChessBoardThemeSO::AddNameHandler() {
  return localizedString.AddStringChanged([this](const std::string& text) { UpdateName(text); });
}

void ChessBoardThemeSO::OnEnable() {
  // Only the placeholder is replaced, so an authored guid survives every enable.
  if (guid == kGuidNotSet) guid = engine::NewGuid();
  _nameHandler = AddNameHandler();
}

// The handler captures this theme, so it is removed when the theme is disabled.
void ChessBoardThemeSO::OnDisable() {
  localizedString.RemoveStringChanged(_nameHandler);
  _nameHandler = 0;
}

std::string ChessBoardThemeSO::GetName() {
  // A second handler lets the refresh reach the name even while the theme is disabled; removing it
  // by its own id leaves the lasting one in place.
  const int handler = AddNameHandler();
  localizedString.RefreshString();
  localizedString.RemoveStringChanged(handler);
  return _objectName;
}

void ChessBoardThemeSO::UpdateName(const std::string& name) {
  _objectName = name;
}

void ChessBoardThemeSO::SetChessBoardTheme(const ChessBoardThemeSO& chessBoardTheme) {
  guid = chessBoardTheme.guid;
  icon = chessBoardTheme.icon;
  whiteSet = chessBoardTheme.whiteSet;
  blackSet = chessBoardTheme.blackSet;
  boardImage = chessBoardTheme.boardImage;
  possibleMovementsHightlightColor = chessBoardTheme.possibleMovementsHightlightColor;
  allMovementsHighlightColor = chessBoardTheme.allMovementsHighlightColor;
  outlineColorBlack = chessBoardTheme.outlineColorBlack;
  outlineColorWhite = chessBoardTheme.outlineColorWhite;
}

}  // namespace lastpiece
