#pragma once

#include "screens/game_ui_widgets.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lastpiece {

class StatisticsWindowController;

struct StatisticsWindow {
  ModalWindow modal;  // built inactive; the start screen's menu activates it
  StatisticsWindowController* controller = nullptr;
};

// The statistics window under `parent` (a canvas of the start screen): per set and over all
// sets the puzzles completed and those solved without hints, the best time per set and the
// average times, with a Close button.
StatisticsWindow BuildStatisticsWindow(engine::GameObject* parent);

}  // namespace lastpiece
