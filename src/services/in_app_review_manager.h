#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class PreferencesStore;
}  // namespace engine

namespace lastpiece {

// Counts its own creations in the preferences and opens the rating window on every
// _customEventCount-th count above _minEventCount while online and not yet answered; runs the
// store's review flow when the rating window asks for it.
class InAppReviewManager : public engine::Behaviour {
 public:
  static constexpr std::string_view kTimesLaunchedKey = "timesLaunched";

  // Screen data.
  int _customEventCount = 5;
  int _minEventCount = 10;
  engine::Handle<engine::GameObject> _rateWindowGO;
  engine::GameEvent* _requestInAppReviewEvent = nullptr;
  engine::BoolVariable* _hasItBeenReviewed = nullptr;
  std::shared_ptr<engine::PreferencesStore> preferences;  // empty: the data folder's

  void CheckIfCanShowRateWindow();
  void ShowRateWindow();
  void RequestReview();

  int launchCount() const { return _launchCount; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  int _launchCount = 0;
};

}  // namespace lastpiece
