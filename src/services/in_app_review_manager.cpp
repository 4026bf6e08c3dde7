/*
 * Counts launches and decides when to open the rating window. Awake updates the stored count
 * first; Start and each change to online then run the same check against it. The store's review
 * flow is separate and starts when its request event is raised.
 */
#include "services/in_app_review_manager.h"

#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "engine/storage/preferences_store.h"
#include "engine/store/review_client.h"
#include "foundation/optional_wiring.h"
#include "services/internet_connection_checker.h"

namespace lastpiece {

void InAppReviewManager::Awake() {
  if (!preferences) {
    try {
      preferences = engine::PreferencesStore::Shared(engine::DataFolder::Path());
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("InAppReviewManager: launches cannot be counted: ") +
                         e.what());
    }
  }
  // Without a store the count stays 0, which is not above the default minimum, so no window opens.
  if (!preferences) return;
  // A missing key reads as 0, so the first launch counts as 1.
  _launchCount = preferences->GetInt(kTimesLaunchedKey, 0) + 1;
  preferences->SetInt(kTimesLaunchedKey, _launchCount);
  preferences->Save();
}

void InAppReviewManager::OnEnable() {
  Listen(
      _requestInAppReviewEvent, [this] { RequestReview(); }, this);
  // The connection may be confirmed only after Start has run, so the check is repeated then.
  InternetConnectionChecker::onInternetConnected().AddListener(
      [this] { CheckIfCanShowRateWindow(); }, this);
}

void InAppReviewManager::Start() {
  CheckIfCanShowRateWindow();
}

void InAppReviewManager::OnDisable() {
  StopListening(_requestInAppReviewEvent, this);
  InternetConnectionChecker::onInternetConnected().RemoveListener(this);
}

void InAppReviewManager::CheckIfCanShowRateWindow() {
  // With the defaults 5 and 10 the window is due at 15, 20, 25 and so on; 10 itself is not above
  // the minimum. The zero test comes first because it guards the remainder.
  const bool due = _customEventCount != 0 && _launchCount > _minEventCount &&
                   _launchCount % _customEventCount == 0;
  if (InternetConnectionChecker::hasInternetConnection() && due && !ValueOf(_hasItBeenReviewed)) {
    ShowRateWindow();
  }
}

void InAppReviewManager::ShowRateWindow() {
  if (engine::GameObject* window = _rateWindowGO.get()) window->SetActive(true);
}

void InAppReviewManager::RequestReview() {
  std::shared_ptr<engine::ReviewClient> client = engine::ReviewClient::Create();
  // The callback shares ownership of the client, which keeps it alive until the answer arrives.
  client->RequestReviewFlow([client](engine::ReviewErrorCode error, engine::ReviewInfo info) {
    // Neither an error nor the outcome is reported: the answer has already been stored.
    if (error == engine::ReviewErrorCode::NoError) client->LaunchReviewFlow(info, {});
  });
}

}  // namespace lastpiece
