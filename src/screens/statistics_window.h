#pragma once

#include "screens/game_ui_widgets.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lastpiece {

struct StatisticsWindow {
  ModalWindow modal;  // built inactive; the start screen's menu activates it
};

// The statistics window under `parent` (a canvas of the start screen).
StatisticsWindow BuildStatisticsWindow(engine::GameObject* parent);

}  // namespace lastpiece
