/*
 * Forwards a chosen theme guid to the run-time game data, and on the delete-saved-games event puts
 * the default theme back and announces it. Both reactions are registered in Awake and removed in
 * OnDestroy.
 */
#include "progress/chess_board_theme_manager.h"

#include "foundation/optional_wiring.h"
#include "puzzle/run_time_game_data.h"

namespace lastpiece {

void ChessBoardThemeManager::Awake() {
  Listen(
      _setCurrentChessBoardThemeEvent,
      [this](std::string& guid) { SetCurrentChessBoardTheme(guid); }, this);
  Listen(
      deleteSavedGamesEvent, [this] { ResetToDefaultChessBoardTheme(); }, this);
}

void ChessBoardThemeManager::OnDestroy() {
  StopListening(_setCurrentChessBoardThemeEvent, this);
  StopListening(deleteSavedGamesEvent, this);
}

void ChessBoardThemeManager::SetCurrentChessBoardTheme(const std::string& guid) {
  if (_runTimeGameData) _runTimeGameData->SetCurrentChessBoardTheme(guid);
}

void ChessBoardThemeManager::ResetToDefaultChessBoardTheme() {
  // The theme is set before the events go out, so their listeners find the default in place.
  // Without a default the current theme stays, yet all three events are still raised.
  if (_runTimeGameData && _runTimeGameData->defaultChessBoardTheme) {
    _runTimeGameData->SetCurrentChessBoardTheme(_runTimeGameData->defaultChessBoardTheme->guid);
  }
  Raise(_saveGameSettingsEvent);
  Raise(_saveGameDataEvent);
  Raise(_updateUIEvent);
}

}  // namespace lastpiece
