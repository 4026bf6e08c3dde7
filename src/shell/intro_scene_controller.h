#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/routine.h"
#include "engine/core/screens.h"
#include "engine/localization/localized_string.h"
#include "foundation/singleton_mono_behavior.h"

namespace engine {
class UIText;
}

namespace lastpiece {

class ProgressBar;

// The loading screen of the first screen: a random quote and a bar that follows the background
// load of the next screen and a minimum loading time, which stands still while sign-in or the
// cloud download runs. When all is ready it asks the screen's level loader to close the wipe
// and lets the loaded screen take over once the wipe has closed.
class IntroSceneController : public SingletonMonoBehavior<IntroSceneController> {
 public:
  static constexpr float kLoadReadyProgress = 0.9f;  // a held background load stops here

  // Screen data.
  ProgressBar* _progressBar = nullptr;
  float _loadingMinimumTimeInSeconds = 4.0f;
  engine::GameEvent* _startWipeEvent = nullptr;
  engine::GameEvent* _wipeEndedEvent = nullptr;
  engine::IntGameEvent* _startLoadingScene = nullptr;
  std::vector<engine::LocalizedString> _localizedQuotes;
  engine::UIText* _quoteLabel = nullptr;
  engine::BoolVariable* _loadingSave = nullptr;
  engine::BoolVariable* _isLoggingIn = nullptr;

  // Bound in screen data.
  void LoadStart();
  // Handler of _startLoadingScene. A request while a load is outstanding is ignored, so there
  // is one wipe and one hand-over.
  void LoadScene(int sceneIndex);
  void OnWipeEnded();

  // The bar value for these load progresses and this minimum-time progress, before rounding.
  static float TotalSceneProgress(const std::vector<float>& loadProgress, float minimumProgress);
  // Rounded to the nearest whole number, halves to the even one.
  static float RoundedBarValue(float totalSceneProgress);

  float currentLoadingTime() const { return _currentLoadingTime; }
  float currentLoadingProgress() const { return _currentLoadingProgress; }
  const std::string& quote() const { return _quote; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool StillWaiting(const engine::AsyncLoad& load) const;
  bool SignInOrDownloadRuns() const;
  void UpdateProgressBar();
  void RefreshQuote();
  engine::Routine LoadingRoutine();

  std::vector<std::shared_ptr<engine::AsyncLoad>> _scenesLoading;
  float _totalSceneProgress = 0;
  float _currentLoadingTime = 0;
  float _currentLoadingProgress = 0;
  std::string _quote;
  engine::LocalizedString _currentLocalizedQuote;
  int _quoteHandler = 0;
};

}  // namespace lastpiece
