/*
 * Checks when a run should go on, quit or take its screenshot, by stepping a headless engine and
 * asking RunSchedule after each frame. The order matters: a frame must have finished, with its
 * screen change, before FrameDone judges it. A frame count decides the end when one is set;
 * otherwise a screenshot waits until the active screen has stayed the same for kSettleFrames, up
 * to a limit of kMaxSettleFrames.
 */
#include "engine/sdl/run_schedule.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screens.h"
#include "engine/headless/headless_runtime.h"

namespace engine {
namespace {

using Next = RunSchedule::Next;

// Steps frames until the schedule says something other than Continue (or a limit passes);
// returns the frame number and what it said.
std::pair<int, Next> RunUntilDone(HeadlessRuntime& runtime, RunSchedule& schedule,
                                  int limit = 2000) {
  // Frames count from 1, so the number returned is also how many frames this call has run. At the
  // limit the answer is still Continue, which is how the NoLimit case shows that nothing ended the
  // run.
  for (int frame = 1; frame <= limit; ++frame) {
    runtime.Frame();
    const Next next = schedule.FrameDone();
    if (next != Next::Continue) return {frame, next};
  }
  return {limit, Next::Continue};
}

void RegisterEmptyScreens() {
  ScreenManager::Get().Register(0, "First", [] { GameObject::Create("a"); });
  ScreenManager::Get().Register(1, "Second", [] { GameObject::Create("b"); });
}

struct ScheduleCase {
  const char* name;
  std::optional<int> frames;
  bool screenshot;
  int expectedFrame;
  Next expected;
};

class RunScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(RunScheduleTest, EndsTheRunWhereTheSettingsSay) {
  const ScheduleCase& c = GetParam();
  HeadlessRuntime runtime;
  RegisterEmptyScreens();
  RunSettings settings;
  settings.frames = c.frames;
  // Only the presence of a path matters here: the test reads the answer Capture and writes no
  // picture.
  if (c.screenshot) settings.screenshot = "shot.png";
  RunSchedule schedule(settings);
  const auto [frame, next] = RunUntilDone(runtime, schedule);
  EXPECT_EQ(frame, c.expectedFrame);
  EXPECT_EQ(next, c.expected);
  EXPECT_EQ(schedule.framesDone(), c.expectedFrame);
}

// A frame count overrides settling in both directions: 7 captures before the screen has settled,
// and 300 is not cut short by it.
INSTANTIATE_TEST_SUITE_P(
    Settings, RunScheduleTest,
    ::testing::Values(ScheduleCase{"NoLimit", std::nullopt, false, 2000, Next::Continue},
                      ScheduleCase{"FramesOnly", 5, false, 5, Next::Quit},
                      ScheduleCase{"OneFrame", 1, false, 1, Next::Quit},
                      // The first screen is built in frame 1: one second of frames after it.
                      ScheduleCase{"ScreenshotWhenSettled", std::nullopt, true,
                                   RunSchedule::kSettleFrames + 1, Next::Capture},
                      ScheduleCase{"ScreenshotAfterFrames", 7, true, 7, Next::Capture},
                      ScheduleCase{"ScreenshotAfterManyFrames", 300, true, 300, Next::Capture}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunScheduleTest, AScreenChangeRestartsTheSettling) {
  HeadlessRuntime runtime;
  RegisterEmptyScreens();
  RunSettings settings;
  settings.screenshot = "shot.png";
  RunSchedule schedule(settings);
  for (int frame = 1; frame <= 30; ++frame) {
    runtime.Frame();
    ASSERT_EQ(schedule.FrameDone(), Next::Continue) << frame;
    // The request is made after frame 20 has ended, so it is carried out in the next frame and the
    // settling starts again from 21 instead of 1.
    if (frame == 20) ScreenManager::Get().LoadScreen(1);  // switches at the end of frame 21
  }
  const auto [frame, next] = RunUntilDone(runtime, schedule);
  EXPECT_EQ(ScreenManager::Get().activeScreenIndex(), 1);
  EXPECT_EQ(next, Next::Capture);
  // RunUntilDone counts from 1 again, so the 30 frames already run are added to get the frame
  // number of the whole run.
  EXPECT_EQ(30 + frame, 21 + RunSchedule::kSettleFrames);
}

TEST(RunScheduleTest, AScreenThatNeverSettlesIsCapturedAtTheLatestLimit) {
  HeadlessRuntime runtime;
  RegisterEmptyScreens();
  RunSettings settings;
  settings.screenshot = "shot.png";
  RunSchedule schedule(settings);
  int frame = 0;
  Next next = Next::Continue;
  while (next == Next::Continue && frame < 2000) {
    // Frame numbers alternate between even and odd, so each request names the other screen and the
    // settling starts over each time.
    ScreenManager::Get().LoadScreen(frame % 2);  // a change at every frame end
    runtime.Frame();
    next = schedule.FrameDone();
    ++frame;
  }
  EXPECT_EQ(next, Next::Capture);
  EXPECT_EQ(frame, RunSchedule::kMaxSettleFrames);
}

TEST(RunScheduleTest, WithoutScreensTheShotStillComes) {
  HeadlessRuntime runtime;
  RunSettings settings;
  settings.screenshot = "shot.png";
  RunSchedule schedule(settings);
  const auto [frame, next] = RunUntilDone(runtime, schedule);
  EXPECT_EQ(next, Next::Capture);
  // No screen is built in frame 1, so the count starts with the run itself and the shot comes one
  // frame earlier than with a screen.
  EXPECT_EQ(frame, RunSchedule::kSettleFrames);
}

}  // namespace
}  // namespace engine
