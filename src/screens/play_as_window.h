#pragma once

#include "screens/game_ui_widgets.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace lastpiece {

class PlayAsWindowController;

struct PlayAsWindow {
  ModalWindow modal;  // built inactive; a puzzle icon activates it, then sends its number
  PlayAsWindowController* controller = nullptr;
  engine::Button* white = nullptr;
  engine::Button* black = nullptr;
  engine::Button* random = nullptr;
};

// The window that starts the chosen puzzle with white, black or random pieces, under `parent`
// (a canvas of the start screen), wired to the shared "isBlack", "loadLevelEvent",
// "setupPlayAsWindowEvent" and "closeAllOpenWindowsEvent". Needs the localization loaded.
PlayAsWindow BuildPlayAsWindow(engine::GameObject* parent);

}  // namespace lastpiece
