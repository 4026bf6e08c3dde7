/*
 * Runs the store's update steps as coroutines that wait for each operation without blocking the
 * game. Start creates the client and launches the check, which stores its result and options.
 * StartUpdate can later run the second sequence from those stored values. Progress and errors
 * leave through Post as messages on an event.
 */
#include "services/in_app_update_manager.h"

#include "engine/core/game_object.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {
namespace {

// The condition shares ownership of the operation, so it stays valid while the routine is
// suspended.
engine::WaitUntil Ended(const std::shared_ptr<engine::AppUpdateOperation>& operation) {
  return engine::WaitUntil([operation] { return operation->isDone; });
}

}  // namespace

void InAppUpdateManager::Awake() {
  SingletonMonoBehavior<InAppUpdateManager>::Awake();
  // A duplicate stops here, so only the registered instance is kept across scene loads.
  if (Instance() != this) return;
  engine::DontDestroyOnLoad(gameObject());
}

void InAppUpdateManager::Start() {
  _appUpdateManager = engine::UpdateClient::Create();
  if (!_appUpdateManager) {
    Post("App Update Manager is null!");
    return;
  }
  StartRoutine(CheckForUpdate());
}

void InAppUpdateManager::StartUpdate() {
  // FlexibleUpdate dereferences all three without checking again, so they have to be present
  // before it starts.
  if (!_appUpdateManager || !_appUpdateInfoResult || !_appUpdateOptions) return;
  StartRoutine(FlexibleUpdate());
}

engine::Routine InAppUpdateManager::CheckForUpdate() {
  std::shared_ptr<engine::AppUpdateOperation> request = _appUpdateManager->RequestAppUpdateInfo();
  if (!request) co_return;
  co_await Ended(request);
  if (request->error != engine::AppUpdateErrorCode::NoError) {
    Post("App Update Error: " + engine::AppUpdateErrorName(request->error));
    co_return;
  }
  // Stored for every successful answer, whereas the options are set only when an update is
  // available. Until then StartUpdate does nothing.
  _appUpdateInfoResult = request->info;
  using Availability = engine::UpdateAvailability;
  // There is no default case: a number outside these four values ends the check without a message.
  switch (static_cast<Availability>(request->info.availability)) {
    case Availability::UpdateAvailable: {
      Post("Update Available");
      _appUpdateOptions = engine::AppUpdateOptions::ImmediateAppUpdateOptions(false);
      // Permission depends on the pair of info and options, so both are built before asking and
      // the same pair is passed on to start the update.
      if (!_appUpdateManager->IsUpdateTypeAllowed(*_appUpdateInfoResult, *_appUpdateOptions)) {
        Post("Update type NOT allowed");
        co_return;
      }
      Post("Update type allowed");
      Post("Starting update..");
      std::shared_ptr<engine::AppUpdateOperation> update =
          _appUpdateManager->StartUpdate(*_appUpdateInfoResult, *_appUpdateOptions);
      if (!update) co_return;
      co_await Ended(update);
      Post("Update failed");  // still running: the store did not restart the app
      break;
    }
    case Availability::UpdateNotAvailable:
      Post("Update NOT Available");
      break;
    case Availability::Unknown:
      Post("Update Availability Unknown");
      break;
    case Availability::DeveloperTriggeredUpdateInProgress:
      Post("Developer triggered update in progress");
      break;
  }
}

engine::Routine InAppUpdateManager::FlexibleUpdate() {
  Post("Starting update..");
  std::shared_ptr<engine::AppUpdateOperation> update =
      _appUpdateManager->StartUpdate(*_appUpdateInfoResult, *_appUpdateOptions);
  if (!update) co_return;
  // An operation that has already ended needs no wait, so completion follows at once.
  if (!update->isDone) co_await Ended(update);
  Post("Update is completing");
  std::shared_ptr<engine::AppUpdateOperation> completion = _appUpdateManager->CompleteUpdate();
  if (!completion) co_return;
  // The message below is reached only if the app is still running after the completion step has
  // ended.
  co_await Ended(completion);
  Post("Update failed");
}

void InAppUpdateManager::Post(const std::string& message) {
  Raise(_displayDebugMessageEvent, message);
}

}  // namespace lastpiece
