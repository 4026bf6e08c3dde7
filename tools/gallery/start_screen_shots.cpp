#include "start_screen_shots.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/screens.h"
#include "stage.h"

namespace gallery {
namespace {

constexpr float kWindowOpenSeconds = 0.4f;
constexpr float kPageSlideSeconds = 0.8f;

// The Start screen is up and its opening wipe is over.
bool OnStart(Stage& stage) {
  if (!stage.Until([] { return engine::ScreenManager::Get().activeScreenName() == "Start"; }, 20)) {
    return false;
  }
  stage.Seconds(2);
  return true;
}

// Taps the named objects in turn, letting each slide or window settle.
Shot Tapping(std::string name, std::vector<std::string> taps, float settle) {
  Shot shot;
  shot.name = std::move(name);
  shot.toStart = true;
  shot.reach = [taps = std::move(taps), settle](Stage& stage) {
    if (!OnStart(stage)) return false;
    for (const std::string& tap : taps) {
      if (!stage.Tap(tap)) return false;
      stage.Seconds(settle);
    }
    return true;
  };
  return shot;
}

}  // namespace

ShotList StartScreenShots() {
  return {
      Tapping("start-difficulty", {}, 0),
      Tapping("start-puzzles", {"EasyCard"}, kPageSlideSeconds),
      Tapping("start-puzzles-expert", {"ExpertCard"}, kPageSlideSeconds),
      Tapping("start-play-as", {"EasyCard", "Level 3"}, kPageSlideSeconds),
      Tapping("start-boards", {"BoardsTab"}, kPageSlideSeconds),
      Tapping("start-achievements", {"AchievementsTab"}, kPageSlideSeconds),
      Tapping("start-tutorial", {"HowToPlay"}, kWindowOpenSeconds),
      Tapping("start-statistics", {"Statistics"}, kWindowOpenSeconds),
      Tapping("start-language", {"Language"}, kWindowOpenSeconds),
      Tapping("start-reset", {"ResetProgress"}, kWindowOpenSeconds),
      Tapping("start-quit", {"Quit"}, kWindowOpenSeconds),
      Tapping("start-rate", {"Rate"}, kWindowOpenSeconds),
  };
}

}  // namespace gallery
