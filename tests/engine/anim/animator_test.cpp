/*
 * Steps an Animator through fixed frames and checks the current state, the progress its clips
 * receive and the end callbacks. Parameters, states and transitions are registered first; a test
 * then changes parameters between frames, and the next frame acts on them. Within a frame a
 * transition is taken before the clip advances, so a newly entered state already shows one frame
 * of progress. The first state added is the entry state.
 */
#include "engine/anim/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runtime.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Mode = AnimatorCondition::Mode;

// Frames of 0.1 s keep the clip times readable.
constexpr float kFrame = 0.1f;

// rt is built in the initializer list, before the constructor body creates the window in it. scale
// starts at -1, a value none of the clips produces, so a clip that never ran is noticed.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : rt(kFrame) {
    window = GameObject::Create("window");
    animator = window->AddComponent<Animator>();
  }

  // The usual modal window: hidden until "open", a 0.3 s opening, a 0.2 s closing whose end
  // deactivates the window.
  void BuildWindow() {
    // The parameter and the states come before the transitions, because a transition that names
    // something unknown is logged and not added.
    animator->AddBool("open");
    animator->AddState("hidden", {0, false, [this](float) { scale = 0; }});
    animator->AddState("opening", {0.3f, false, [this](float t) { scale = t; }})
        .onClipEnd.push_back([this] { events.push_back("opened"); });
    AnimatorState& closing =
        animator->AddState("closing", {0.2f, false, [this](float t) { scale = 1 - t; }});
    // One end callback records the event, the other switches the window off, which also puts the
    // animator back to its entry state.
    closing.onClipEnd.push_back([this] { events.push_back("closed"); });
    closing.onClipEnd.push_back([this] { window->SetActive(false); });
    animator->AddTransition({"hidden", "opening", {{"open", Mode::True}}, {}});
    // No transition leaves "closing"; the way back to "hidden" is the reset when the window is
    // deactivated.
    animator->AddTransition({"opening", "closing", {{"open", Mode::False}}, {}});
  }

  HeadlessRuntime rt;
  GameObject* window = nullptr;
  Animator* animator = nullptr;
  float scale = -1;
  std::vector<std::string> events;
};

TEST_F(AnimatorTest, WindowOpensAndItsClosingEndDeactivatesIt) {
  BuildWindow();
  rt.Frame();
  EXPECT_EQ(animator->currentStateName(), "hidden");
  EXPECT_EQ(scale, 0);

  animator->SetBool("open", true);
  rt.Frame();
  EXPECT_EQ(animator->currentStateName(), "opening");
  // The state changes and the new clip advances in the same frame: 0.1 s of 0.3 s is 1/3.
  EXPECT_NEAR(scale, 1.0f / 3, 1e-4f);
  rt.Frame();
  EXPECT_NEAR(scale, 2.0f / 3, 1e-4f);
  EXPECT_TRUE(events.empty());
  rt.Frame();
  EXPECT_EQ(scale, 1);
  EXPECT_THAT(events, ElementsAre("opened"));
  rt.Frames(5);  // the end fires once and the last pose holds
  EXPECT_THAT(events, ElementsAre("opened"));
  EXPECT_EQ(scale, 1);

  animator->SetBool("open", false);
  rt.Frame();
  EXPECT_EQ(animator->currentStateName(), "closing");
  // 0.1 s of the 0.2 s closing gives t = 0.5, and the clip sets 1 - t.
  EXPECT_NEAR(scale, 0.5f, 1e-4f);
  EXPECT_TRUE(window->activeSelf());
  rt.Frame();
  EXPECT_EQ(scale, 0);
  EXPECT_THAT(events, ElementsAre("opened", "closed"));
  EXPECT_FALSE(window->activeSelf());
}

TEST_F(AnimatorTest, ReactivationStartsOverFromTheEntryStateWithDefaultParameters) {
  BuildWindow();
  animator->SetBool("open", true);
  // Four frames cover the 0.3 s opening; the two after the bool is cleared run the 0.2 s closing
  // to its end, which deactivates the window.
  rt.Frames(4);
  animator->SetBool("open", false);
  rt.Frames(2);
  ASSERT_FALSE(window->activeSelf());
  // Checked while the window is still inactive: the reset belongs to the deactivation, not to the
  // next activation. That is why a value set in between survives.
  EXPECT_FALSE(animator->GetBool("open"));
  EXPECT_EQ(animator->currentStateName(), "hidden");

  // Set before the object comes back (as a window's own OnEnable does): kept.
  animator->SetBool("open", true);
  window->SetActive(true);
  rt.Frame();
  EXPECT_EQ(animator->currentStateName(), "opening");
  EXPECT_NEAR(scale, 1.0f / 3, 1e-4f);
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatUsesThem) {
  animator->AddTrigger("pulse");
  animator->AddState("idle", {});
  animator->AddState("pulsing", {0.2f, false, nullptr}).onClipEnd.push_back([this] {
    events.push_back("pulse end");
  });
  animator->AddTransition({"idle", "pulsing", {{"pulse", Mode::Trigger}}, {}});
  // Without conditions, the exit time alone decides: the state is left once its normalized time
  // has reached 1.
  animator->AddTransition({"pulsing", "idle", {}, 1.0f});

  animator->SetTrigger("pulse");
  rt.Frame();
  EXPECT_EQ(animator->currentStateName(), "pulsing");
  rt.Frame();  // the clip reaches its end in this frame
  EXPECT_THAT(events, ElementsAre("pulse end"));
  rt.Frame();  // exit time reached: back to idle, and the used trigger does not fire again
  EXPECT_EQ(animator->currentStateName(), "idle");
  rt.Frames(3);
  EXPECT_EQ(animator->currentStateName(), "idle");

  animator->SetTrigger("pulse");
  // A trigger withdrawn before the next frame is never seen by a transition.
  animator->ResetTrigger("pulse");
  rt.Frame();
  EXPECT_EQ(animator->currentStateName(), "idle");
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateCanUseIt) {
  animator->AddTrigger("go");
  animator->AddState("a", {0.3f, false, nullptr});
  animator->AddState("b", {});
  // Condition and exit time must both hold. The trigger stays set while the exit time still blocks
  // the transition.
  animator->AddTransition({"a", "b", {{"go", Mode::Trigger}}, 1.0f});
  animator->SetTrigger("go");
  rt.Frames(3);  // 0.3 s in "a": the exit time is reached only at the end of frame 3
  EXPECT_EQ(animator->currentStateName(), "a");
  // Transitions are tested before the clip advances, so the end reached in frame 3 counts only
  // now.
  rt.Frame();
  EXPECT_EQ(animator->currentStateName(), "b");
}

TEST_F(AnimatorTest, FirstMatchingTransitionInOrderWins) {
  animator->AddBool("x");
  animator->AddBool("y", true);
  animator->AddState("start", {});
  animator->AddState("viaX", {});
  animator->AddState("viaNotY", {});
  animator->AddState("viaBoth", {});
  animator->AddTransition({"start", "viaBoth", {{"x", Mode::True}, {"y", Mode::False}}, {}});
  animator->AddTransition({"start", "viaX", {{"x", Mode::True}}, {}});
  animator->AddTransition({"start", "viaNotY", {{"y", Mode::False}}, {}});
  EXPECT_TRUE(animator->GetBool("y"));
  // With x true and y false all three transitions match, so the order in which they were added
  // decides.
  animator->SetBool("x", true);
  animator->SetBool("y", false);
  rt.Frame();
  EXPECT_EQ(animator->currentStateName(), "viaBoth");
}

TEST_F(AnimatorTest, LoopingClipWrapsAndReportsEachCycle) {
  animator->AddState("spin", {0.4f, true, [this](float t) { scale = t; }})
      .onClipEnd.push_back([this] { events.push_back("cycle"); });
  rt.Frames(3);
  EXPECT_NEAR(scale, 0.75f, 1e-4f);
  // Five frames are 0.5 s, or 1.25 cycles of 0.4 s: progress wraps to 0.25 and one cycle end has
  // been reported.
  rt.Frames(2);
  EXPECT_NEAR(scale, 0.25f, 1e-3f);
  EXPECT_THAT(events, ElementsAre("cycle"));
  rt.Frames(4);
  EXPECT_THAT(events, ElementsAre("cycle", "cycle"));
  // normalizedTime keeps the whole cycles that the clip's own progress drops: 0.9 s / 0.4 s =
  // 2.25.
  EXPECT_NEAR(animator->normalizedTime(), 2.25f, 1e-3f);
}

TEST_F(AnimatorTest, FollowsTheScaledClockAndStopsWhileDisabled) {
  animator->AddState("fade", {1.0f, false, [this](float t) { scale = t; }});
  rt.Frame();
  Time::SetTimeScale(0.5f);
  rt.Frame();
  // One frame at full speed adds 0.1 s and one at half speed 0.05 s, so 0.15 of the 1 s clip.
  EXPECT_NEAR(scale, 0.15f, 1e-4f);
  animator->set_enabled(false);
  rt.Frames(3);
  EXPECT_NEAR(scale, 0.15f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndChangeNothing) {
  std::vector<std::string> lines;
  // The new sink writes to a local vector by reference, so the previous sink has to be put back
  // before the test returns.
  const Log::Sink previous =
      Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  animator->AddBool("open");
  animator->AddTrigger("poke");
  animator->AddState("a", {});
  animator->AddState("b", {});
  animator->SetBool("opne", true);
  animator->SetBool("poke", true);  // a trigger, not a bool
  animator->SetTrigger("open");     // a bool, not a trigger
  EXPECT_FALSE(animator->GetBool("missing"));
  animator->AddTransition({"a", "nowhere", {}, {}});
  animator->AddTransition({"a", "b", {{"opne", Mode::True}}, {}});
  animator->AddTransition({"a", "b", {{"open", Mode::Trigger}}, {}});
  Log::SetSink(previous);
  // One line for each bad call: two SetBool, one SetTrigger, one GetBool and three AddTransition.
  EXPECT_EQ(lines.size(), 7u);
  // Neither the misspelt SetBool nor the SetTrigger on this bool has changed it.
  EXPECT_FALSE(animator->GetBool("open"));
  rt.Frames(2);
  EXPECT_EQ(animator->currentStateName(), "a");
}

TEST_F(AnimatorTest, EasedClipsShapeTheirProgress) {
  animator->AddState("pop",
                     AnimationClip::Eased(0.4f, Ease::InQuad, [this](float v) { scale = v; }));
  // InQuad squares the progress: frame 1 is 0.1 / 0.4 = 0.25, squared 0.0625; frame 3 is 0.75,
  // squared 0.5625. The fifth value shows the end pose holding.
  const float expected[] = {0.0625f, 0.25f, 0.5625f, 1, 1};
  for (float e : expected) {
    rt.Frame();
    EXPECT_NEAR(scale, e, 1e-4f);
  }
}

TEST_F(AnimatorTest, WithoutStatesNothingHappens) {
  rt.Frames(2);
  EXPECT_EQ(animator->currentStateName(), "");
  EXPECT_EQ(animator->normalizedTime(), 0);
}

}  // namespace
}  // namespace engine
