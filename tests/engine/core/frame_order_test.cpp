/*
 * Checks the order of work inside a frame, the clock, the defaults restored by a reset, and how
 * long pointer and key edges last. Systems and components append to a log as their phase runs, and
 * the log is compared with the expected sequence. Input events are fed in between frames and
 * become visible through Input once the next frame has run.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/screens.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runtime.h"

namespace engine {
namespace {

using Steps = std::vector<std::string>;

// A function-local static, so that component methods and lambdas without captures can all reach
// the same log. It outlives a test and must be cleared before use.
Steps& Order() {
  static Steps order;
  return order;
}

struct Probe : Behaviour {
  void Start() override { Order().push_back("start"); }
  void Update() override {
    Order().push_back("update");
    // True only in the first frame, so the routine, the delayed call and the doomed component are
    // set up once and the second frame logs just their later effects.
    if (Time::frameCount() == 1) {
      StartRoutine(Waiting());
      Invoke([] { Order().push_back("delayed call"); }, 0);
      Destroy(GameObject::Create("doomed")->AddComponent<Doomed>());
    }
  }
  void LateUpdate() override { Order().push_back("late update"); }
  Routine Waiting() {
    // The wait moves the log entry into the second frame, where routines continue after the late
    // updates.
    co_await NextFrame();
    Order().push_back("routine");
  }
  struct Doomed : Behaviour {
    void OnDestroy() override { Order().push_back("deferred destruction"); }
  };
};

TEST(FrameOrderTest, OneFrameRunsThePhasesInTheContractOrder) {
  Order().clear();
  HeadlessRuntime runtime;
  Engine& engine = Engine::Current();
  using Phase = Engine::Phase;
  engine.AddSystem(Phase::Input, [] { Order().push_back("input"); });
  engine.AddSystem(Phase::AfterUpdates, [] { Order().push_back("tweens"); });
  engine.AddSystem(Phase::Draw, [] { Order().push_back("draw"); });
  engine.AddSystem(Phase::EndOfFrame, [] { Order().push_back("end of frame"); });
  // The test never loads screen 0 itself, yet the probe must be started within the first frame.
  ScreenManager::Get().Register(0, "One",
                                [] { GameObject::Create("probe")->AddComponent<Probe>(); });
  ScreenManager::Get().Register(1, "Two", [] { Order().push_back("screen change"); });
  runtime.Frame();
  // Requested between frames, but carried out as the last step of the coming frame, so the probe
  // on the old screen still gets its updates.
  ScreenManager::Get().LoadScreen(1);
  runtime.Frame();
  // The first frame ends with "deferred destruction". The second has no "start", since the probe
  // has already started, and no "delayed call", since that fired once in the first.
  EXPECT_EQ(Order(),
            (Steps{"input", "start", "update", "late update", "delayed call", "tweens", "draw",
                   "end of frame", "deferred destruction", "input", "update", "late update",
                   "routine", "tweens", "draw", "end of frame", "screen change"}));
}

TEST(FrameOrderTest, SystemsRunInOrderAddedAndRemovalTakesEffectAtOnce) {
  HeadlessRuntime runtime;
  Steps order;
  Engine& engine = Engine::Current();
  int second = 0;
  engine.AddSystem(Engine::Phase::Draw, [&] {
    order.push_back("first");
    // The lambda reads second by reference, so it sees the id assigned below before any frame
    // runs. Removing a system that is still to come in the running phase must skip it at once; in
    // the second frame the id is already gone and removing it again changes nothing.
    engine.RemoveSystem(second);
  });
  second = engine.AddSystem(Engine::Phase::Draw, [&] { order.push_back("second"); });
  engine.AddSystem(Engine::Phase::Draw, [&] { order.push_back("third"); });
  runtime.Frames(2);
  EXPECT_EQ(order, (Steps{"first", "third", "first", "third"}));
}

TEST(FrameOrderTest, TimeAdvancesBeforeTheFrameAndScaleAppliesToDeltaOnly) {
  HeadlessRuntime runtime(0.5f);
  EXPECT_EQ(Time::frameCount(), 0);
  runtime.Frame();
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_FLOAT_EQ(Time::time(), 0.5f);
  Time::SetTimeScale(0.5f);
  runtime.Frame();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
  // The first frame added 0.5 at scale 1 and the second 0.5 * 0.5 = 0.25, giving 0.75, while
  // unscaled time is 0.5 + 0.5 = 1.0.
  EXPECT_FLOAT_EQ(Time::time(), 0.75f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
  // Seconds counts unscaled time: 1.0 / 0.5 gives 2 more frames, 4 in total, although the time
  // scale is still 0.5.
  runtime.Seconds(1.0f);
  EXPECT_EQ(Time::frameCount(), 4);
}

TEST(FrameOrderTest, ResetRestoresEngineDefaults) {
  {
    HeadlessRuntime runtime(0.1f, 640, 480);
    EXPECT_EQ(Engine::Current().screenWidth(), 640);
    Engine::Current().RequestQuit();
    Time::SetTimeScale(2);
    // Moves the frame count off zero, so that the check for 0 below proves something.
    runtime.Frame();
  }
  // Checked after the block, when the runtime's destructor has already restored the defaults.
  EXPECT_FALSE(Engine::Current().quitRequested());
  EXPECT_EQ(Engine::Current().screenWidth(), 1080);
  EXPECT_EQ(Engine::Current().screenHeight(), 1920);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Time::frameCount(), 0);
}

TEST(InputTest, EdgesLastOneFrameAndATapBetweenFramesGivesBoth) {
  HeadlessRuntime runtime;
  runtime.PointerDown({10, 20});
  runtime.Frame();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_FALSE(Input::pointerUp());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{10, 20}));
  runtime.PointerMove({30, 40});
  runtime.Frame();
  EXPECT_FALSE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{30, 40}));
  runtime.PointerUp({30, 40});
  runtime.Frame();
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_FALSE(Input::pointerHeld());
  // Press and release both arrive before one frame. Neither edge may be lost, but held follows the
  // final state and is false.
  runtime.PointerDown({1, 1});
  runtime.PointerUp({1, 1});
  runtime.Frame();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_FALSE(Input::pointerHeld());
  runtime.Frame();
  EXPECT_FALSE(Input::pointerDown());
  EXPECT_FALSE(Input::pointerUp());
}

TEST(InputTest, KeysHaveTheirOwnEdges) {
  HeadlessRuntime runtime;
  runtime.Key(Key::Escape, true);
  runtime.Frame();
  EXPECT_TRUE(Input::keyDown(Key::Escape));
  EXPECT_TRUE(Input::key(Key::Escape));
  EXPECT_FALSE(Input::keyDown(Key::Space));
  // No new event: the down edge expires after its frame, while the held state lasts until the
  // release.
  runtime.Frame();
  EXPECT_FALSE(Input::keyDown(Key::Escape));
  EXPECT_TRUE(Input::key(Key::Escape));
  runtime.Key(Key::Escape, false);
  runtime.Frame();
  EXPECT_TRUE(Input::keyUp(Key::Escape));
  EXPECT_FALSE(Input::key(Key::Escape));
}

}  // namespace
}  // namespace engine
