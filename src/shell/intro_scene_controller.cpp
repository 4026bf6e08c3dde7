/*
 * Runs the loading screen from the first request to the hand-over. LoadStart or the loading event
 * starts one background load, and LoadingRoutine holds its activation while it moves the bar each
 * frame. Update separately advances the minimum-time clock that the routine reads. When nothing is
 * left to wait for, the routine raises the wipe event, and OnWipeEnded then releases the load.
 */
#include "shell/intro_scene_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/random.h"
#include "engine/ui/ui_text.h"
#include "foundation/optional_wiring.h"
#include "foundation/progress_bar.h"
#include "puzzle/scene_indexes.h"

namespace lastpiece {

// Averages the loads and the minimum time as equal shares. One load at 0.45 is half of the 0.9 it
// can reach; with a minimum-time progress of 0.5 the result is (0.5 + 0.5) / 2 * 100 = 50. The
// extra share also keeps the divisor above zero when the list is empty.
float IntroSceneController::TotalSceneProgress(const std::vector<float>& loadProgress,
                                               float minimumProgress) {
  float sum = minimumProgress;
  for (float progress : loadProgress) sum += progress / kLoadReadyProgress;
  return sum / static_cast<float>(loadProgress.size() + 1) * 100.0f;
}

// For example, 42.5 gives 42 and 43.5 gives 44.
float IntroSceneController::RoundedBarValue(float totalSceneProgress) {
  // The default rounding mode rounds halves to the even neighbour.
  return std::nearbyint(totalSceneProgress);
}

void IntroSceneController::Awake() {
  SingletonMonoBehavior::Awake();
  // The base Awake can leave this object destroyed, and it must not register for events then.
  if (destroyed()) return;
  if (_progressBar) {
    _progressBar->SetMinimum(0);
    _progressBar->SetMaximum(100);
  }
  Listen(
      _wipeEndedEvent, [this] { OnWipeEnded(); }, this);
  Listen(
      _startLoadingScene, [this](int& index) { LoadScene(index); }, this);
  // With no quote the label stays empty.
  if (!_localizedQuotes.empty()) {
    const int count = static_cast<int>(_localizedQuotes.size());
    _currentLocalizedQuote =
        _localizedQuotes[static_cast<std::size_t>(engine::Random::Range(0, count))];
  }
}

void IntroSceneController::OnEnable() {
  // The handler only stores the text; Start and Update copy it to the label.
  _quoteHandler =
      _currentLocalizedQuote.AddStringChanged([this](const std::string& text) { _quote = text; });
  RefreshQuote();
}

void IntroSceneController::Start() {
  RefreshQuote();
  if (_quoteLabel) _quoteLabel->text = _quote;
}

void IntroSceneController::Update() {
  // A change of language or a late table load shows at once.
  if (_quoteLabel) _quoteLabel->text = _quote;
  if (!SignInOrDownloadRuns()) _currentLoadingTime += engine::Time::deltaTime();
  // No minimum time means no wait for it.
  _currentLoadingProgress =
      _loadingMinimumTimeInSeconds > 0
          ? std::clamp(_currentLoadingTime / _loadingMinimumTimeInSeconds, 0.0f, 1.0f)
          : 1.0f;
}

void IntroSceneController::OnDisable() {
  _currentLocalizedQuote.RemoveStringChanged(_quoteHandler);
  _quoteHandler = 0;
}

void IntroSceneController::OnDestroy() {
  StopListening(_wipeEndedEvent, this);
  StopListening(_startLoadingScene, this);
}

void IntroSceneController::RefreshQuote() {
  if (_currentLocalizedQuote.IsEmpty()) return;
  _currentLocalizedQuote.RefreshString();
}

void IntroSceneController::LoadStart() {
  // Checked here as well as in LoadScene, because a repeated call would otherwise restart the
  // clock of a load already under way.
  if (!_scenesLoading.empty()) return;
  _currentLoadingTime = 0;
  LoadScene(SceneIndex(SceneIndexes::START_SCREEN));
}

void IntroSceneController::LoadScene(int sceneIndex) {
  if (!_scenesLoading.empty()) return;
  std::shared_ptr<engine::AsyncLoad> load =
      engine::ScreenManager::Get().LoadScreenAsync(sceneIndex);
  // A failed request leaves the list empty, so a later one can still start a load.
  if (!load) return;
  // Stored before the routine starts, since the routine works through this list. Entries stay in
  // it, so later requests keep being refused.
  _scenesLoading.push_back(std::move(load));
  StartRoutine(LoadingRoutine());
}

void IntroSceneController::OnWipeEnded() {
  for (const auto& load : _scenesLoading) load->allowActivation = true;
}

bool IntroSceneController::SignInOrDownloadRuns() const {
  return ValueOf(_isLoggingIn) || ValueOf(_loadingSave);
}

bool IntroSceneController::StillWaiting(const engine::AsyncLoad& load) const {
  // A held load never gets past the ready mark, so waiting for 1 would not end. Sign-in and
  // download are read afresh on each call, so one that begins late still delays the wipe.
  return load.progress() < kLoadReadyProgress || SignInOrDownloadRuns() ||
         _currentLoadingProgress < 1.0f;
}

void IntroSceneController::UpdateProgressBar() {
  std::vector<float> progress;
  progress.reserve(_scenesLoading.size());
  for (const auto& load : _scenesLoading) progress.push_back(load->progress());
  _totalSceneProgress = TotalSceneProgress(progress, _currentLoadingProgress);
  if (_progressBar) _progressBar->SetCurrent(RoundedBarValue(_totalSceneProgress));
}

engine::Routine IntroSceneController::LoadingRoutine() {
  for (const auto& load : _scenesLoading) load->allowActivation = false;
  for (std::size_t i = 0; i < _scenesLoading.size(); ++i) {
    while (StillWaiting(*_scenesLoading[i])) {
      UpdateProgressBar();
      co_await engine::NextFrame{};
    }
  }
  Raise(_startWipeEvent);
}

}  // namespace lastpiece
