#pragma once

#include <memory>

#include "screens/game_ui_widgets.h"

namespace engine {
class FontLibrary;
class GameEvent;
class GameObject;
}  // namespace engine

namespace lastpiece {

class TutorialController;

struct TutorialWindow {
  ModalWindow modal;
  TutorialController* tutorial = nullptr;  // plays the demo
};

// The tutorial window: a small board on which a rook captures twice until it stands alone,
// played by the "Play" trigger, with the rules beside it and Replay and close buttons.
TutorialWindow BuildTutorialWindow(engine::GameObject* parent,
                                   std::shared_ptr<engine::FontLibrary> pieceFont,
                                   engine::GameEvent* closeAllOpenWindowsEvent);

}  // namespace lastpiece
