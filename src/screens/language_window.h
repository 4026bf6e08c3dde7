#pragma once

#include "screens/game_ui_widgets.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lastpiece {

class LocaleLibrarySO;
class SelectLanguageUI;

struct LanguageWindow {
  ModalWindow modal;  // built inactive; the start screen's menu activates it
  SelectLanguageUI* select = nullptr;
};

// The language window under `parent` (a canvas of the start screen): one button per language of
// the library (the content's when none is given), the current one marked, and a close button.
LanguageWindow BuildLanguageWindow(engine::GameObject* parent,
                                   const LocaleLibrarySO* library = nullptr);

}  // namespace lastpiece
