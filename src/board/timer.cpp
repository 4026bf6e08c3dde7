#include "board/timer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/localization/text_format.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "foundation/game_window_manager.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {
namespace {

struct MinutesSeconds {
  long long minutes;
  long long seconds;
};

MinutesSeconds Split(float t) {
  return {static_cast<long long>(std::floor(t / 60.0f)),
          static_cast<long long>(std::floor(std::fmod(t, 60.0f)))};
}

}  // namespace

std::string FormatMinutesSeconds(float seconds) {
  const MinutesSeconds ms = Split(seconds);
  return engine::Format("{0:00}:{1:00}", ms.minutes, ms.seconds);
}

void Timer::Awake() {
  _timeText = GetComponent<engine::UIText>();
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  _animator = GetComponent<engine::Animator>();
  if (_timeText) _originalTextColor = _timeText->color;
  Listen(
      _showTimerEvent, [this] { ShowTimer(); }, this);
  Listen(
      _hideTimerEvent, [this] { HideTimer(); }, this);
  Listen(
      _startTimerEvent, [this] { StartTimer(); }, this);
  Listen(
      _pauseTimerEvent, [this] { PauseTimer(); }, this);
  if (_resetTimerEvent) {
    _resetTimerEvent->AddListener([this](float& elapsed) { ResetTimer(elapsed); }, this);
  }
  SetRunning(false);
}

void Timer::Start() {
  SetAlpha(ValueOf(_showTimer) ? 1.0f : 0.0f);
}

void Timer::Update() {
  if (ValueOf(_isCurrentLevelAlreadySolved)) {
    if (_timeText) _timeText->text = "00:00";
    return;
  }
  if (ValueOf(_isTimerRunning) && !GameWindowManager::HasOpenWindow()) {
    SetValue(_currentElapsedTime, ValueOf(_currentElapsedTime) + engine::Time::deltaTime());
  }
  const float allowance = ValueOf(_currentStartTimerSecondsValue);
  const float remaining =
      std::clamp(allowance - ValueOf(_currentElapsedTime), 0.0f, std::max(allowance, 0.0f));
  SetValue(_currentTimeRemaining, remaining);
  if (ValueOf(_showTimer)) DisplayTime(remaining);
}

void Timer::DisplayTime(float seconds) {
  const MinutesSeconds ms = Split(seconds);
  const long long threshold = _lowSecondsTimeStartBlink ? _lowSecondsTimeStartBlink->Value() : 0;
  const bool low = ms.seconds + 60 * ms.minutes <= threshold;
  if (_animator) _animator->SetBool(kLowTimerParameter, low);
  if (_timeText) {
    _timeText->color = low ? _lowTimeTextColor : _originalTextColor;
    _timeText->text = FormatMinutesSeconds(seconds);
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

void Timer::SetAlpha(float alpha) {
  if (_canvasGroup) _canvasGroup->alpha = alpha;
}

}  // namespace lastpiece
