/*
 * Keeps the countdown in shared variables and draws it. Events start, pause, reset, show or hide
 * it by changing those variables, and Update reads them each frame: it adds to the elapsed time,
 * derives the remaining time from the allowance and writes the text if the timer is shown. A
 * solved level stops all of that.
 */
#include "board/timer.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "foundation/game_window_manager.h"
#include "foundation/optional_wiring.h"
#include "foundation/utils.h"

namespace lastpiece {
void Timer::Awake() {
  _timeText = GetComponent<engine::UIText>();
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  _animator = GetComponent<engine::Animator>();
  if (_timeText) _originalTextColor = _timeText->color;
  // Each channel is registered with this as owner, the key OnDestroy removes it by, so a new
  // channel needs a line in both methods.
  Listen(
      _showTimerEvent, [this] { ShowTimer(); }, this);
  Listen(
      _hideTimerEvent, [this] { HideTimer(); }, this);
  Listen(
      _startTimerEvent, [this] { StartTimer(); }, this);
  Listen(
      _pauseTimerEvent, [this] { PauseTimer(); }, this);
  Listen(
      _resetTimerEvent, [this](float& elapsed) { ResetTimer(elapsed); }, this);
  SetRunning(false);
}

void Timer::Start() {
  SetAlpha(ValueOf(_showTimer) ? 1.0f : 0.0f);
}

void Timer::Update() {
  // Returning here leaves the elapsed and remaining variables untouched, so a solved level uses up
  // no more time.
  if (ValueOf(_isCurrentLevelAlreadySolved)) {
    // The payout of a first solve sets the flag too; that countdown keeps the time it had left.
    if (_solvedWhenLoaded && _timeText) _timeText->text = "00:00";
    return;
  }
  if (ValueOf(_isTimerRunning) && !GameWindowManager::HasOpenWindow()) {
    SetValue(_currentElapsedTime, ValueOf(_currentElapsedTime) + engine::Time::deltaTime());
  }
  const float allowance = ValueOf(_currentStartTimerSecondsValue);
  // An allowance of 300 with 310 elapsed gives 0, not -10. The inner max keeps the upper bound
  // from falling below the lower one, which std::clamp does not permit.
  const float remaining =
      std::clamp(allowance - ValueOf(_currentElapsedTime), 0.0f, std::max(allowance, 0.0f));
  SetValue(_currentTimeRemaining, remaining);
  if (ValueOf(_showTimer)) DisplayTime(remaining);
}

void Timer::DisplayTime(float seconds) {
  const MinutesSeconds ms = SplitMinutesSeconds(seconds);
  const long long threshold = _lowSecondsTimeStartBlink ? _lowSecondsTimeStartBlink->Value() : 0;
  // With a threshold of 30, 0:30 is low and 1:05, counted as 65, is not. Unwired, the threshold is
  // 0 and only 0:00 is low.
  const bool low = ms.seconds + 60 * ms.minutes <= threshold;
  if (_animator) _animator->SetBool(kLowTimerParameter, low);
  if (_timeText) {
    _timeText->color = low ? _lowTimeTextColor : _originalTextColor;
    _timeText->text = FormatMinutesSeconds(ms);
  }
}

void Timer::StartTimer() {
  SetRunning(true);
}

void Timer::PauseTimer() {
  SetRunning(false);
}

void Timer::ResetTimer(float currentElapsedTime) {
  SetRunning(false);
  // The loader sets the flag before it resets, at every load.
  _solvedWhenLoaded = ValueOf(_isCurrentLevelAlreadySolved);
  SetValue(_currentElapsedTime, currentElapsedTime);
  SetValue(_currentTimeRemaining, ValueOf(_currentStartTimerSecondsValue));
}

void Timer::ShowTimer() {
  SetValue(_showTimer, true);
  SetAlpha(1);
}

void Timer::HideTimer() {
  SetValue(_showTimer, false);
  SetAlpha(0);
}

void Timer::OnDestroy() {
  // The flag lives in a shared variable, which would otherwise go on reading as running once the
  // timer is gone.
  SetRunning(false);
  StopListening(_showTimerEvent, this);
  StopListening(_hideTimerEvent, this);
  StopListening(_startTimerEvent, this);
  StopListening(_pauseTimerEvent, this);
  StopListening(_resetTimerEvent, this);
}

void Timer::SetRunning(bool running) {
  SetValue(_isTimerRunning, running);
}

// Hiding by alpha leaves the object active, so Update goes on counting unseen.
void Timer::SetAlpha(float alpha) {
  if (_canvasGroup) _canvasGroup->alpha = alpha;
}

}  // namespace lastpiece
