#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// How long a run goes on: until the game quits, unless one of these ends it first.
struct RunSettings {
  std::optional<int> frames;                        // quit after this many frames
  std::optional<std::filesystem::path> screenshot;  // write one frame as PNG, then quit
};

// Says after each frame whether the run goes on, captures the frame just drawn (and then
// quits) or quits. With a screenshot but no frame count, the frame captured is the one where
// the screen has settled: kSettleFrames frames after the latest screen change (or the start),
// and at the latest after kMaxSettleFrames frames, so that a screen changing all the time
// still gets its picture.
class RunSchedule {
 public:
  static constexpr int kSettleFrames = 60;
  static constexpr int kMaxSettleFrames = 600;
  enum class Next { Continue, Capture, Quit };

  // Listens for screen changes from now on.
  explicit RunSchedule(const RunSettings& settings);
  ~RunSchedule();
  RunSchedule(const RunSchedule&) = delete;
  RunSchedule& operator=(const RunSchedule&) = delete;

  Next FrameDone();
  int framesDone() const { return frames_; }

 private:
  RunSettings settings_;
  int listener_ = 0;
  int frames_ = 0;
  int quietFrames_ = 0;  // since the latest screen change
};

}  // namespace engine
