#include "game_window_settings.h"

#include "engine_identity.h"
#include "screens/game_ui_widgets.h"

namespace lastpiece {

engine::SdlBackendSettings GameWindowSettings() {
  engine::SdlBackendSettings settings;
  settings.title = WindowTitle();
  settings.letterbox = ui_look::kLetterbox;
  settings.audioChannels = 1;  // every sound of the game is mono
  return settings;
}

}  // namespace lastpiece
