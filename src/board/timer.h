#pragma once

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Animator;
class CanvasGroup;
class UIText;
}  // namespace engine

namespace lastpiece {

// The countdown of the loaded puzzle. It counts the elapsed time while running and no window is
// open, and shows the time left; reaching zero ends nothing.
class Timer : public engine::Behaviour {
 public:
  static constexpr const char* kLowTimerParameter = "isLowTimer";

  // Screen data.
  engine::Color _lowTimeTextColor{1, 0, 0, 1};
  engine::BoolVariable* _isTimerRunning = nullptr;
  engine::BoolVariable* _showTimer = nullptr;
  engine::FloatVariable* _currentTimeRemaining = nullptr;
  engine::IntVariable* _lowSecondsTimeStartBlink = nullptr;
  engine::FloatVariable* _currentStartTimerSecondsValue = nullptr;
  engine::FloatVariable* _currentElapsedTime = nullptr;
  engine::BoolVariable* _isCurrentLevelAlreadySolved = nullptr;
  engine::GameEvent* _showTimerEvent = nullptr;
  engine::GameEvent* _hideTimerEvent = nullptr;
  engine::GameEvent* _startTimerEvent = nullptr;
  engine::GameEvent* _pauseTimerEvent = nullptr;
  engine::FloatGameEvent* _resetTimerEvent = nullptr;

  void StartTimer();
  void PauseTimer();
  // Stops the clock and resumes the puzzle from a stored elapsed time.
  void ResetTimer(float currentElapsedTime);
  void ShowTimer();
  void HideTimer();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void DisplayTime(float seconds);
  void SetRunning(bool running);
  void SetAlpha(float alpha);

  engine::UIText* _timeText = nullptr;
  engine::CanvasGroup* _canvasGroup = nullptr;
  engine::Animator* _animator = nullptr;
  engine::Color _originalTextColor;
  // The flag as it stood at the last reset: a puzzle solved before this load reads "00:00".
  bool _solvedWhenLoaded = true;
};

}  // namespace lastpiece
