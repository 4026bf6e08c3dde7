#pragma once

#include "screens/game_ui_widgets.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lastpiece {

struct LanguageWindow {
  ModalWindow modal;  // built inactive; the start screen's menu activates it
};

// The language window under `parent` (a canvas of the start screen).
LanguageWindow BuildLanguageWindow(engine::GameObject* parent);

}  // namespace lastpiece
