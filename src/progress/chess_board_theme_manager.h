#pragma once

#include <string>

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/core/component.h"

namespace lastpiece {

class RunTimeGameData;

// Carries out a theme choice from the theme list, and sets the default theme back when all
// progress is reset.
class ChessBoardThemeManager : public engine::Behaviour {
 public:
  // Screen data.
  RunTimeGameData* _runTimeGameData = nullptr;
  engine::StringGameEvent* _setCurrentChessBoardThemeEvent = nullptr;
  engine::GameEvent* _saveGameSettingsEvent = nullptr;
  engine::GameEvent* _saveGameDataEvent = nullptr;
  engine::GameEvent* _updateUIEvent = nullptr;
  engine::GameEvent* deleteSavedGamesEvent = nullptr;

  // Makes the theme current and stores its guid; no settings save, no upload.
  void SetCurrentChessBoardTheme(const std::string& guid);
  // The default theme, then a settings save, a game-data save and a redraw.
  void ResetToDefaultChessBoardTheme();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace lastpiece
