#include "engine/sdl/run_schedule.h"

#include "engine/core/screens.h"

namespace engine {

RunSchedule::RunSchedule(const RunSettings& settings) : settings_(settings) {
  // A change is carried out at the end of a frame, so the frame ending now starts the count.
  listener_ = ScreenManager::Get().AddScreenLoadedListener(
      [this](int, const std::string&) { quietFrames_ = -1; });
}

RunSchedule::~RunSchedule() {
  ScreenManager::Get().RemoveScreenLoadedListener(listener_);
}

RunSchedule::Next RunSchedule::FrameDone() {
  ++frames_;
  ++quietFrames_;
  const bool countReached = settings_.frames && frames_ >= *settings_.frames;
  if (settings_.screenshot) {
    const bool settled =
        !settings_.frames && (quietFrames_ >= kSettleFrames || frames_ >= kMaxSettleFrames);
    return countReached || settled ? Next::Capture : Next::Continue;
  }
  return countReached ? Next::Quit : Next::Continue;
}

}  // namespace engine
