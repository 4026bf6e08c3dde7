/*
 * Implements the update clients, which report results through a shared AppUpdateOperation that the
 * caller polls. EndingNextFrame builds an operation that finishes one frame later, while the held
 * and desktop update paths build theirs directly. Create uses the one installed factory, so
 * SetFactory has to come first to affect the client returned.
 */
#include "engine/store/update_client.h"

#include <utility>

#include "engine/core/next_frame.h"

namespace engine {
namespace {

UpdateClient::Factory& InstalledFactory() {
  static UpdateClient::Factory factory;
  return factory;
}

// The caller and the queued lambda share ownership, so the operation survives until the next frame
// even when the caller drops it. error and info are copied into the lambda and written before
// isDone.
std::shared_ptr<AppUpdateOperation> EndingNextFrame(AppUpdateErrorCode error, AppUpdateInfo info) {
  auto operation = std::make_shared<AppUpdateOperation>();
  CallNextFrame([operation, error, info] {
    operation->error = error;
    operation->info = info;
    operation->isDone = true;
  });
  return operation;
}

}  // namespace

std::string AppUpdateErrorName(AppUpdateErrorCode code) {
  switch (code) {
    case AppUpdateErrorCode::NoError:
      return "NoError";
    case AppUpdateErrorCode::ApiNotAvailable:
      return "ErrorApiNotAvailable";
    case AppUpdateErrorCode::NetworkError:
      return "ErrorNetworkError";
    case AppUpdateErrorCode::InstallNotAllowed:
      return "ErrorInstallNotAllowed";
    case AppUpdateErrorCode::InternalError:
      return "ErrorInternalError";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "ErrorUnknown";
}

std::shared_ptr<UpdateClient> UpdateClient::Create() {
  if (InstalledFactory()) return InstalledFactory()();
  return std::make_shared<DesktopUpdateClient>();
}

void UpdateClient::SetFactory(Factory factory) {
  InstalledFactory() = std::move(factory);
}

bool UpdateClient::IsUpdateTypeAllowed(const AppUpdateInfo& info,
                                       const AppUpdateOptions& options) const {
  // Only the flag of the requested type counts: with immediateAllowed false and flexibleAllowed
  // true, an Immediate request gives false.
  return options.type == AppUpdateType::Immediate ? info.immediateAllowed : info.flexibleAllowed;
}

std::shared_ptr<AppUpdateOperation> DesktopUpdateClient::RequestAppUpdateInfo() {
  AppUpdateInfo none;
  // The request itself succeeds, so a caller has to look at availability as well as succeeded().
  none.availability = static_cast<int>(UpdateAvailability::UpdateNotAvailable);
  return EndingNextFrame(AppUpdateErrorCode::NoError, none);
}

std::shared_ptr<AppUpdateOperation> DesktopUpdateClient::StartUpdate(const AppUpdateInfo&,
                                                                     const AppUpdateOptions&) {
  auto operation = std::make_shared<AppUpdateOperation>();
  // Already done on return, so the first poll sees the error without waiting for a frame.
  operation->isDone = true;
  operation->error = AppUpdateErrorCode::ApiNotAvailable;
  return operation;
}

std::shared_ptr<AppUpdateOperation> DesktopUpdateClient::CompleteUpdate() {
  return StartUpdate({}, {});
}

std::shared_ptr<AppUpdateOperation> ScriptedUpdateClient::RequestAppUpdateInfo() {
  // Callers have to test the pointer before polling it.
  if (!makesRequests) return nullptr;
  return EndingNextFrame(infoError, info);
}

std::shared_ptr<AppUpdateOperation> ScriptedUpdateClient::StartUpdate(
    const AppUpdateInfo&, const AppUpdateOptions& options) {
  ++updatesStarted;
  lastOptions = options;
  // Nothing else keeps this operation, so isDone stays false unless the caller sets it.
  if (holdUpdates) return std::make_shared<AppUpdateOperation>();
  return EndingNextFrame(AppUpdateErrorCode::NoError, {});
}

std::shared_ptr<AppUpdateOperation> ScriptedUpdateClient::CompleteUpdate() {
  ++completions;
  if (holdUpdates) return std::make_shared<AppUpdateOperation>();
  return EndingNextFrame(AppUpdateErrorCode::NoError, {});
}

}  // namespace engine
