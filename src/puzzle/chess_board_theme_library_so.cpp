/*
 * Turns the authored theme list into a guid-keyed table when the asset is enabled. Lookups read
 * that table alone, so a later change to the list counts only after the next enable.
 */
#include "puzzle/chess_board_theme_library_so.h"

#include "engine/log/log.h"

namespace lastpiece {

void ChessBoardThemeLibrarySO::OnEnable() {
  // Without this, a second enable would report the first theme as repeated.
  guidChessBoardThemeDict.clear();
  for (ChessBoardThemeSO* theme : chessBoardThemeSOs) {
    if (theme == nullptr) continue;
    if (!guidChessBoardThemeDict.emplace(theme->guid, theme).second) {
      // Guids are unique by contract; the themes from here on cannot be chosen.
      engine::Log::Error("ChessBoardThemeLibrarySO '" + name() + "': repeated theme guid " +
                         theme->guid + " at '" + theme->objectName() + "'");
      return;
    }
  }
}

ChessBoardThemeSO* ChessBoardThemeLibrarySO::GetChessBoardThemeFromGuid(
    const std::string& guid) const {
  const auto found = guidChessBoardThemeDict.find(guid);
  return found == guidChessBoardThemeDict.end() ? nullptr : found->second;
}

}  // namespace lastpiece
