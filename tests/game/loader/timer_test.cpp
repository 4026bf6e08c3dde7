/*
 * Tests the countdown label and the button that switches its display on and off. Both fixtures
 * wire their component to variables and channels of their own instead of the shared ones, and
 * build it on an inactive object, so a test can still change settings before activating it. The
 * timer tests then raise the start, pause and reset channels, step the runtime and read back the
 * label, its colour, the animator flag and the variables. The elapsed time counts up, and the
 * remaining time is the allowance less the elapsed time, held at zero.
 */
#include "board/timer.h"

#include <gtest/gtest.h>

#include <string>

#include "board/toggle_timer_button.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "foundation/game_window_manager.h"

namespace lastpiece {
namespace {

const engine::Color kNormal{0.9f, 0.9f, 0.8f, 1};
const engine::Color kRed{1, 0, 0, 1};

class TimerTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  void SetUp() override {
    // Created inactive, so the timer does not come to life before the pointers below are set;
    // Begin activates it.
    label = engine::GameObject::Create("Timer", nullptr, false);
    text = label->AddComponent<engine::UIText>();
    // Set before the timer starts, since this is the colour the label must go back to whenever the
    // time is not low.
    text->color = kNormal;
    group = label->AddComponent<engine::CanvasGroup>();
    animator = label->AddComponent<engine::Animator>();
    animator->AddBool(Timer::kLowTimerParameter);
    animator->AddState("Idle", {});
    timer = label->AddComponent<Timer>();
    timer->_isTimerRunning = &running;
    timer->_showTimer = &showTimer;
    timer->_currentTimeRemaining = &remaining;
    timer->_lowSecondsTimeStartBlink = &threshold;
    timer->_currentStartTimerSecondsValue = &allowance;
    timer->_currentElapsedTime = &elapsed;
    timer->_isCurrentLevelAlreadySolved = &alreadySolved;
    timer->_showTimerEvent = &showEvent;
    timer->_hideTimerEvent = &hideEvent;
    timer->_startTimerEvent = &startEvent;
    timer->_pauseTimerEvent = &pauseEvent;
    timer->_resetTimerEvent = &resetEvent;
  }

  // Creates the timer and runs its start.
  void Begin() {
    label->SetActive(true);
    runtime.Frame();
  }

  // The argument is the time already used, not the time left: with the allowance of 60 s,
  // Reset(45) leaves 15 s.
  void Reset(float seconds) { resetEvent.Raise(seconds); }
  bool Low() const { return animator->GetBool(Timer::kLowTimerParameter); }

  // Declared before the runtime so they outlive the objects that use them.
  engine::BoolVariable running{"isTimerRunning", true};
  engine::BoolVariable showTimer{"showTimer", true};
  engine::FloatVariable remaining{"currentTimeRemaining"};
  engine::IntVariable threshold{"lowSecondsTimeStartBlink", 10};
  // The time left in the tests is worked out from these 60 s unless a test sets another allowance.
  engine::FloatVariable allowance{"currentStartTimerSecondsValue", 60};
  engine::FloatVariable elapsed{"currentElapsedTime"};
  engine::BoolVariable alreadySolved{"isCurrentLevelAlreadySolved"};
  engine::GameEvent showEvent{"showTimerEvent"};
  engine::GameEvent hideEvent{"hideTimerEvent"};
  engine::GameEvent startEvent{"startTimerEvent"};
  engine::GameEvent pauseEvent{"pauseTimerEvent"};
  engine::FloatGameEvent resetEvent{"resetTimerEvent"};

  engine::HeadlessRuntime runtime{kFrame};
  engine::GameObject* label = nullptr;
  engine::UIText* text = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Animator* animator = nullptr;
  Timer* timer = nullptr;
};

TEST_F(TimerTest, CreationStopsTheClockAndStartSetsTheAlphaFromTheSetting) {
  // Has to come before Begin, because the start reads the setting to choose the alpha. Later
  // changes arrive through the show and hide channels, which update both the setting and the
  // alpha.
  showTimer.SetValue(false);
  Begin();
  EXPECT_FALSE(running.Value());
  EXPECT_EQ(group->alpha, 0);
  showEvent.Raise();
  EXPECT_TRUE(showTimer.Value());
  EXPECT_EQ(group->alpha, 1);
  hideEvent.Raise();
  EXPECT_FALSE(showTimer.Value());
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(TimerTest, ShowsTheTimeLeftAndCountsWhileRunning) {
  allowance.SetValue(90);
  Begin();
  runtime.Frame();
  EXPECT_EQ(text->text, "01:30");
  EXPECT_FLOAT_EQ(remaining.Value(), 90);
  startEvent.Raise();
  EXPECT_TRUE(running.Value());
  // 90 - 30.4 leaves 59.6 s, and the label cuts this to whole seconds: it reads 00:59, where
  // rounding would give 01:00.
  runtime.Seconds(30.4f);
  EXPECT_NEAR(elapsed.Value(), 30.4f, 1e-3f);
  EXPECT_EQ(text->text, "00:59");
  pauseEvent.Raise();
  EXPECT_FALSE(running.Value());
  runtime.Seconds(5);
  EXPECT_NEAR(elapsed.Value(), 30.4f, 1e-3f);
}

TEST_F(TimerTest, LowTimeStateFromTheWholeSecondsLeft) {
  // The time is low when the whole seconds left are at or below the threshold. With 60 s allowed,
  // 49.0 s used leaves 11, above 10, so the state is normal. With threshold 0 only the last second
  // counts as low, and a threshold of 75 exceeds the allowance, so the time is low from the
  // beginning.
  const struct {
    int threshold;
    float elapsed;
    bool low;
    const char* text;
  } cases[] = {
      {10, 49.1f, true, "00:10"},  // 10.9 s left: the whole seconds equal the threshold
      {10, 49.0f, false, "00:11"}, {10, 59.5f, true, "00:00"},
      {0, 70.0f, true, "00:00"},  // past the allowance
      {0, 59.0f, false, "00:01"},  {75, 0.0f, true, "01:00"},
  };
  Begin();
  for (const auto& c : cases) {
    threshold.SetValue(c.threshold);
    // A reset also stops the clock, so the frame that follows redraws the label for exactly this
    // elapsed time without adding to it.
    Reset(c.elapsed);
    runtime.Frame();
    EXPECT_EQ(Low(), c.low) << c.elapsed;
    EXPECT_EQ(text->color, c.low ? kRed : kNormal) << c.elapsed;
    EXPECT_EQ(text->text, c.text) << c.elapsed;
  }
}

TEST_F(TimerTest, ElapsedBeyondTheAllowanceKeepsGrowingWhileTheCountdownStaysAtZero) {
  Begin();
  // Starts one second short of the allowance. Three seconds later 62 s are used, and 60 - 62 is
  // shown and stored as 0 instead of -2.
  Reset(59);
  startEvent.Raise();
  runtime.Seconds(3);
  EXPECT_NEAR(elapsed.Value(), 62, 1e-3f);
  EXPECT_EQ(remaining.Value(), 0);
  EXPECT_EQ(text->text, "00:00");
}

TEST_F(TimerTest, ResetStopsTheClockAndResumesFromTheStoredTime) {
  Begin();
  startEvent.Raise();
  runtime.Seconds(2);
  // Arrives while the clock runs at about 2 s. The stored time replaces the count, giving 40 and
  // not 42.
  Reset(40);
  EXPECT_FALSE(running.Value());
  EXPECT_EQ(elapsed.Value(), 40);
  EXPECT_EQ(remaining.Value(), 60);  // the whole allowance until the next frame
  runtime.Frame();
  EXPECT_EQ(text->text, "00:20");
  EXPECT_EQ(remaining.Value(), 20);
  // Without a new start event the time stands still after a reset, so whoever resets the timer
  // must also start it.
  runtime.Seconds(2);
  EXPECT_EQ(elapsed.Value(), 40);
}

TEST_F(TimerTest, AnOpenWindowSuspendsCountingUntilItCloses) {
  Begin();
  startEvent.Raise();
  engine::GameObject* window = engine::GameObject::Create("Window");
  // An open window holds the count back without clearing the running flag. Closing it is therefore
  // enough to resume, with no second start event.
  GameWindowManager::AddWindow(window);
  runtime.Seconds(3);
  EXPECT_EQ(elapsed.Value(), 0);
  EXPECT_TRUE(running.Value());
  EXPECT_EQ(text->text, "01:00");
  GameWindowManager::RemoveWindow(window);
  runtime.Seconds(1);
  EXPECT_NEAR(elapsed.Value(), 1, 1e-3f);
}

TEST_F(TimerTest, APuzzleSolvedBeforeShowsZeroAndDoesNotCount) {
  Begin();
  alreadySolved.SetValue(true);  // as the loader sets it, before the reset
  // The solved flag takes effect at the reset. Set before it, as here, it makes the label read
  // zero and the later start count nothing, while the elapsed time keeps the 12 s passed in.
  Reset(12);
  runtime.Frame();
  startEvent.Raise();
  runtime.Seconds(2);
  EXPECT_EQ(text->text, "00:00");
  EXPECT_EQ(elapsed.Value(), 12);
  EXPECT_EQ(remaining.Value(), 60);  // as the reset left it
}

// The level-completed screen pauses the clock, then marks the puzzle solved as its payout
// starts: the countdown keeps showing the time left, which the time points are paid for.
TEST_F(TimerTest, AFirstSolveKeepsShowingTheTimeLeftOnceItsPayoutStarts) {
  Begin();
  Reset(12);
  startEvent.Raise();
  runtime.Seconds(3);
  pauseEvent.Raise();
  runtime.Frame();
  const std::string left = text->text;
  const float remainingAtPause = remaining.Value();
  // 60 - 12 - 3 leaves 45 s; the tolerance allows for up to two frames of 0.1 s around the start
  // and the pause.
  ASSERT_NEAR(remainingAtPause, 45, 0.2f);
  // No reset follows the change here, so the timer must go on treating this as a first solve.
  alreadySolved.SetValue(true);
  runtime.Seconds(2);
  EXPECT_EQ(text->text, left);
  EXPECT_EQ(remaining.Value(), remainingAtPause);

  // The next load of it as a puzzle solved before reads zero.
  Reset(15);
  runtime.Frame();
  EXPECT_EQ(text->text, "00:00");
}

TEST_F(TimerTest, AHiddenCountdownStillCountsButKeepsItsLabel) {
  Begin();
  Reset(45);  // 15 s left: normal colour
  runtime.Frame();
  ASSERT_EQ(text->text, "00:15");
  hideEvent.Raise();
  startEvent.Raise();
  // 55 s used leaves 5 s, under the threshold of 10. Hiding stops only the updates of the display,
  // so the label, its colour and the animator flag keep their values from 15 s.
  runtime.Seconds(10);
  EXPECT_NEAR(elapsed.Value(), 55, 1e-3f);
  EXPECT_NEAR(remaining.Value(), 5, 1e-3f);
  EXPECT_EQ(text->text, "00:15");
  EXPECT_EQ(text->color, kNormal);
  EXPECT_FALSE(Low());
}

TEST_F(TimerTest, DestructionStopsTheClockAndDropsTheSubscriptions) {
  Begin();
  startEvent.Raise();
  engine::Destroy(label);
  runtime.Frame();
  EXPECT_FALSE(running.Value());
  const float counted = elapsed.Value();  // the frame before the destruction still counted
  // The channels belong to the fixture and outlive the label, so raising them now shows that the
  // timer no longer listens: neither the flag nor the elapsed time may change.
  startEvent.Raise();
  Reset(30);
  EXPECT_FALSE(running.Value());
  EXPECT_EQ(elapsed.Value(), counted);
}

// Holds a toggle button with its On and Off children. The three channels append their names to one
// string, so a single comparison checks which were raised, how often and in what order.
class ToggleTimerButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button = engine::GameObject::Create("Toggle", nullptr, false);
    on = engine::GameObject::Create("On", button);
    off = engine::GameObject::Create("Off", button);
    toggle = button->AddComponent<ToggleTimerButton>();
    toggle->_showTimer = &showTimer;
    toggle->_showTimerEvent = &showEvent;
    toggle->_hideTimerEvent = &hideEvent;
    toggle->_saveGameSettingsEvent = &saveEvent;
    showEvent.AddListener([this] { raised += "show "; });
    hideEvent.AddListener([this] { raised += "hide "; });
    saveEvent.AddListener([this] { raised += "save "; });
  }

  engine::BoolVariable showTimer{"showTimer", true};
  engine::GameEvent showEvent{"showTimerEvent"};
  engine::GameEvent hideEvent{"hideTimerEvent"};
  engine::GameEvent saveEvent{"saveGameSettingsEvent"};
  std::string raised;

  engine::HeadlessRuntime runtime;
  engine::GameObject* button = nullptr;
  engine::GameObject* on = nullptr;
  engine::GameObject* off = nullptr;
  ToggleTimerButton* toggle = nullptr;
};

TEST_F(ToggleTimerButtonTest, EnablingShowsTheObjectOfTheSetting) {
  button->SetActive(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  // SetUp never assigns these two fields; the component has found its children itself by the time
  // it is enabled.
  EXPECT_EQ(toggle->_onButtonGO, on);
  EXPECT_EQ(toggle->_offButtonGO, off);
}

TEST_F(ToggleTimerButtonTest, TogglingRaisesOneOfShowOrHideThenTheSettingsSave) {
  button->SetActive(true);
  toggle->ToggleTimer();
  // There is no Timer in this fixture to react to the hide channel, so it is the button itself
  // that changes the setting.
  EXPECT_FALSE(showTimer.Value());
  EXPECT_EQ(raised, "hide save ");
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  // Emptied so that the second toggle is judged by its own events only.
  raised.clear();
  toggle->ToggleTimer();
  EXPECT_TRUE(showTimer.Value());
  EXPECT_EQ(raised, "show save ");
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
}

}  // namespace
}  // namespace lastpiece
