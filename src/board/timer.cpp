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

float Read(const engine::FloatVariable* v) {
  return v ? v->Value() : 0.0f;
}
bool Read(const engine::BoolVariable* v) {
  return v && v->Value();
}

void Write(engine::FloatVariable* v, float value) {
  if (v) v->SetValue(value);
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
  if (_showTimerEvent) _showTimerEvent->AddListener([this] { ShowTimer(); }, this);
  if (_hideTimerEvent) _hideTimerEvent->AddListener([this] { HideTimer(); }, this);
  if (_startTimerEvent) _startTimerEvent->AddListener([this] { StartTimer(); }, this);
  if (_pauseTimerEvent) _pauseTimerEvent->AddListener([this] { PauseTimer(); }, this);
  if (_resetTimerEvent) {
    _resetTimerEvent->AddListener([this](float& elapsed) { ResetTimer(elapsed); }, this);
  }
  SetRunning(false);
}

void Timer::Start() {
  SetAlpha(Read(_showTimer) ? 1.0f : 0.0f);
}

void Timer::Update() {
  if (Read(_isCurrentLevelAlreadySolved)) {
    if (_timeText) _timeText->text = "00:00";
    return;
  }
  if (Read(_isTimerRunning) && !GameWindowManager::HasOpenWindow()) {
    Write(_currentElapsedTime, Read(_currentElapsedTime) + engine::Time::deltaTime());
  }
  const float allowance = Read(_currentStartTimerSecondsValue);
  const float remaining =
      std::clamp(allowance - Read(_currentElapsedTime), 0.0f, std::max(allowance, 0.0f));
  Write(_currentTimeRemaining, remaining);
  if (Read(_showTimer)) DisplayTime(remaining);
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
  Write(_currentElapsedTime, currentElapsedTime);
  Write(_currentTimeRemaining, Read(_currentStartTimerSecondsValue));
}

void Timer::ShowTimer() {
  if (_showTimer) _showTimer->SetValue(true);
  SetAlpha(1);
}

void Timer::HideTimer() {
  if (_showTimer) _showTimer->SetValue(false);
  SetAlpha(0);
}

void Timer::OnDestroy() {
  SetRunning(false);
  if (_showTimerEvent) _showTimerEvent->RemoveListener(this);
  if (_hideTimerEvent) _hideTimerEvent->RemoveListener(this);
  if (_startTimerEvent) _startTimerEvent->RemoveListener(this);
  if (_pauseTimerEvent) _pauseTimerEvent->RemoveListener(this);
  if (_resetTimerEvent) _resetTimerEvent->RemoveListener(this);
}

void Timer::SetRunning(bool running) {
  if (_isTimerRunning) _isTimerRunning->SetValue(running);
}

void Timer::SetAlpha(float alpha) {
  if (_canvasGroup) _canvasGroup->alpha = alpha;
}

}  // namespace lastpiece
