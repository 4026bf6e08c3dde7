/*
 * Starts coroutines on a Runner component and steps a headless runtime by quarter seconds, to pin
 * down when each wait resumes and what ends a routine early. The routines write to the runner's
 * steps through Note, which stamps the frame number, so one list comparison checks both order and
 * timing. StartRoutine runs the code up to its first suspension within the call itself; later
 * steps need Frame() or Frames().
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runtime.h"

namespace engine {
namespace {

// Journal of routine steps as "<frame>:<text>".
struct Runner : Behaviour {
  std::vector<std::string> steps;
  void Note(const std::string& text) {
    steps.push_back(std::to_string(Time::frameCount()) + ":" + text);
  }
};

Routine Waits(Runner* r, float seconds) {
  r->Note("begin");
  co_await WaitSeconds(seconds);
  r->Note("after");
}

Routine Frames(Runner* r) {
  r->Note("0");
  co_await NextFrame();
  r->Note("1");
  co_await NextFrame();
  r->Note("2");
}

Routine Child(Runner* r) {
  r->Note("child begin");
  co_await NextFrame();
  r->Note("child end");
}

Routine Parent(Runner* r) {
  r->Note("parent begin");
  co_await Child(r);
  r->Note("parent end");
}

Routine Immediate(Runner* r) {
  r->Note("immediate");
  co_return;
}

Routine ParentOfImmediate(Runner* r) {
  co_await Immediate(r);
  r->Note("parent goes on");
}

// Destroys its watcher when the routine frame goes away.
struct Watch {
  std::shared_ptr<bool> released;
  ~Watch() {
    if (released) *released = true;
  }
};

// The watch lives in the coroutine frame, so the flag turns true only when that frame is
// destroyed. The 100 s wait can't run out in the two frames a case runs.
Routine Holding(Runner* r, std::shared_ptr<bool> released) {
  Watch watch{std::move(released)};
  r->Note("holding");
  co_await WaitSeconds(100);
  r->Note("never");
}

class RoutineTest : public ::testing::Test {
 protected:
  HeadlessRuntime runtime_{0.25f};
  GameObject* go_ = GameObject::Create("runner");
  Runner* runner_ = go_->AddComponent<Runner>();
  using Steps = std::vector<std::string>;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitSecondsUsesScaledTime) {
  runtime_.Frame();  // frame 1, t = 0.25
  // A 0.5 s wait begun at t = 0.25 is due at 0.75: frame 2 is still a quarter second short, frame
  // 3 meets it.
  runner_->StartRoutine(Waits(runner_, 0.5f));
  EXPECT_EQ(runner_->steps, (Steps{"1:begin"}));
  runtime_.Frame();  // t = 0.5
  EXPECT_EQ(runner_->steps.size(), 1u);
  runtime_.Frame();  // t = 0.75
  EXPECT_EQ(runner_->steps, (Steps{"1:begin", "3:after"}));
}

TEST_F(RoutineTest, TimeScaleStretchesScaledWaitsButNotRealtimeOnes) {
  // Each 0.25 s frame now adds 0.125 s of scaled time, so the scaled 0.25 s wait takes two frames
  // and the realtime one takes one.
  Time::SetTimeScale(0.5f);
  runner_->StartRoutine(Waits(runner_, 0.25f));
  // The runner comes in as a parameter because a coroutine copies its parameters into its frame. A
  // capture would stay in the lambda object, which is gone by the end of this statement.
  runner_->StartRoutine([](Runner* r) -> Routine {
    co_await WaitSecondsRealtime(0.25f);
    r->Note("real");
  }(runner_));
  runtime_.Frames(2);
  EXPECT_EQ(runner_->steps, (Steps{"0:begin", "1:real", "2:after"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAfterUpdates) {
  runner_->StartRoutine(Frames(runner_));
  runtime_.Frames(3);
  EXPECT_EQ(runner_->steps, (Steps{"0:0", "1:1", "2:2"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
  runner_->StartRoutine(Parent(runner_));
  EXPECT_EQ(runner_->steps, (Steps{"0:parent begin", "0:child begin"}));
  runtime_.Frame();
  EXPECT_EQ(runner_->steps,
            (Steps{"0:parent begin", "0:child begin", "1:child end", "1:parent end"}));
  runner_->steps.clear();
  // A nested routine that finishes without suspending doesn't cost a frame: both notes are made
  // inside StartRoutine.
  runner_->StartRoutine(ParentOfImmediate(runner_));
  EXPECT_EQ(runner_->steps, (Steps{"1:immediate", "1:parent goes on"}));
}

TEST_F(RoutineTest, WaitUntilIsTestedFromTheNextFrame) {
  bool ready = true;
  int checks = 0;
  runner_->StartRoutine([](Runner* r, bool* flag, int* count) -> Routine {
    co_await WaitUntil([flag, count] {
      ++*count;
      return *flag;
    });
    r->Note("ready");
  }(runner_, &ready, &checks));
  // The predicate would already hold, yet it isn't asked during StartRoutine. It then runs once
  // per frame: refusals in frames 1 and 2, success in frame 3.
  EXPECT_EQ(checks, 0);
  ready = false;
  runtime_.Frames(2);
  EXPECT_EQ(checks, 2);
  ready = true;
  runtime_.Frame();
  EXPECT_EQ(runner_->steps, (Steps{"3:ready"}));
}

TEST_F(RoutineTest, WaitEndOfFrameResumesAfterDrawInTheSameFrame) {
  std::vector<std::string> order;
  Engine::Current().AddSystem(Engine::Phase::Draw, [&] { order.push_back("draw"); });
  Engine::Current().AddSystem(Engine::Phase::EndOfFrame, [&] { order.push_back("eof system"); });
  runner_->StartRoutine([](std::vector<std::string>* o) -> Routine {
    co_await NextFrame();
    o->push_back("routine");
    co_await WaitEndOfFrame();
    o->push_back("end of frame");
    co_await WaitEndOfFrame();
    o->push_back("next end of frame");
  }(&order));
  // Frame 1 gives the first four entries. The second WaitEndOfFrame starts when the end of frame 1
  // is already being handled, so it waits for frame 2, again after draw and ahead of the
  // end-of-frame system.
  runtime_.Frames(2);
  EXPECT_EQ(order, (Steps{"routine", "draw", "end of frame", "eof system", "draw",
                          "next end of frame", "eof system"}));
}

TEST_F(RoutineTest, DeactivatingDisablingOrDestroyingEndsRoutinesAndReleasesTheirFrames) {
  struct Case {
    const char* name;
    std::function<void(GameObject*, Runner*)> end;
  };
  const Case cases[] = {
      {"deactivate", [](GameObject* go, Runner*) { go->SetActive(false); }},
      {"disable", [](GameObject*, Runner* r) { r->set_enabled(false); }},
      {"stop all", [](GameObject*, Runner* r) { r->StopAllRoutines(); }},
      {"destroy", [](GameObject* go, Runner*) { Destroy(go); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create(c.name);
    auto* r = go->AddComponent<Runner>();
    auto released = std::make_shared<bool>(false);
    r->StartRoutine(Holding(r, released));
    runtime_.Frame();
    c.end(go, r);
    runtime_.Frame();
    EXPECT_TRUE(*released);
  }
}

TEST_F(RoutineTest, ReactivatedObjectDoesNotResumeOldRoutines) {
  runner_->StartRoutine(Frames(runner_));
  go_->SetActive(false);
  go_->SetActive(true);
  runtime_.Frames(3);
  EXPECT_EQ(runner_->steps, (Steps{"0:0"}));
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
  RoutineHandle first = runner_->StartRoutine(Frames(runner_));
  runner_->StartRoutine(Waits(runner_, 0.25f));
  EXPECT_TRUE(first);
  runner_->StopRoutine(first);
  runtime_.Frames(3);
  EXPECT_EQ(runner_->steps, (Steps{"0:0", "0:begin", "1:after"}));
}

TEST_F(RoutineTest, StartOnAnInactiveBehaviourIsRefused) {
  go_->SetActive(false);
  // A refused start gives a false handle and doesn't run even the first step, which would
  // otherwise have made a note at once.
  RoutineHandle h = runner_->StartRoutine(Frames(runner_));
  EXPECT_FALSE(h);
  EXPECT_TRUE(runner_->steps.empty());
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnObjectMidStep) {
  runner_->StartRoutine([](Runner* r, GameObject* go) -> Routine {
    co_await NextFrame();
    // The frame of a running coroutine must not be destroyed, so ending it has to wait until the
    // step suspends. The next note is still made, the one after the following wait isn't.
    go->SetActive(false);
    r->Note("rest of the step runs");
    co_await NextFrame();
    r->Note("never");
  }(runner_, go_));
  runtime_.Frames(3);
  EXPECT_EQ(runner_->steps, (Steps{"1:rest of the step runs"}));
}

TEST_F(RoutineTest, ExceptionInsideARoutineEndsOnlyThatRoutine) {
  runner_->StartRoutine([](Runner* r) -> Routine {
    r->Note("throws");
    co_await NextFrame();
    throw std::runtime_error("boom");
  }(runner_));
  runner_->StartRoutine(Frames(runner_));
  // The throw happens in frame 1, yet the second routine still writes its notes for frames 1 and
  // 2, and nothing escapes from Frames().
  runtime_.Frames(2);
  EXPECT_EQ(runner_->steps, (Steps{"0:throws", "0:0", "1:1", "2:2"}));
}

}  // namespace
}  // namespace engine
