#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// What the store says about a newer version.
enum class UpdateAvailability : int {
  Unknown = 0,
  UpdateNotAvailable = 1,
  UpdateAvailable = 2,
  DeveloperTriggeredUpdateInProgress = 3,
};

enum class AppUpdateType { Flexible, Immediate };

enum class AppUpdateErrorCode {
  NoError,
  ApiNotAvailable,
  NetworkError,
  InstallNotAllowed,
  InternalError,
};
std::string AppUpdateErrorName(AppUpdateErrorCode code);

struct AppUpdateInfo {
  int availability = static_cast<int>(UpdateAvailability::Unknown);
  bool immediateAllowed = false;
  bool flexibleAllowed = false;
};

struct AppUpdateOptions {
  AppUpdateType type = AppUpdateType::Immediate;
  bool allowAssetPackDeletion = false;

  static AppUpdateOptions ImmediateAppUpdateOptions(bool allowAssetPackDeletion) {
    return {AppUpdateType::Immediate, allowAssetPackDeletion};
  }
};

// A store request in flight: done once the store has answered, on the main thread.
struct AppUpdateOperation {
  bool isDone = false;
  AppUpdateErrorCode error = AppUpdateErrorCode::NoError;
  AppUpdateInfo info;  // of an information request that succeeded
  bool succeeded() const { return isDone && error == AppUpdateErrorCode::NoError; }
};

// The store's in-app update service. An update that succeeds restarts the app, so the
// operations of StartUpdate and CompleteUpdate end only when the update did not happen.
class UpdateClient {
 public:
  using Factory = std::function<std::shared_ptr<UpdateClient>()>;

  virtual ~UpdateClient() = default;

  // From the installed factory (the desktop client unless tests set another); may be empty.
  static std::shared_ptr<UpdateClient> Create();
  // Replaces the factory; an empty one restores the desktop client.
  static void SetFactory(Factory factory);

  // Empty when no request could be made.
  virtual std::shared_ptr<AppUpdateOperation> RequestAppUpdateInfo() = 0;
  bool IsUpdateTypeAllowed(const AppUpdateInfo& info, const AppUpdateOptions& options) const;
  virtual std::shared_ptr<AppUpdateOperation> StartUpdate(const AppUpdateInfo& info,
                                                          const AppUpdateOptions& options) = 0;
  virtual std::shared_ptr<AppUpdateOperation> CompleteUpdate() = 0;
};

// The desktop has no store: the information says no update is available, in the next frame;
// an update asked for anyway ends at once without happening.
class DesktopUpdateClient : public UpdateClient {
 public:
  std::shared_ptr<AppUpdateOperation> RequestAppUpdateInfo() override;
  std::shared_ptr<AppUpdateOperation> StartUpdate(const AppUpdateInfo& info,
                                                  const AppUpdateOptions& options) override;
  std::shared_ptr<AppUpdateOperation> CompleteUpdate() override;
};

// A store whose answers a test sets; operations end in the next frame unless held.
class ScriptedUpdateClient : public UpdateClient {
 public:
  bool makesRequests = true;  // false: RequestAppUpdateInfo returns no operation
  AppUpdateErrorCode infoError = AppUpdateErrorCode::NoError;
  AppUpdateInfo info;
  bool holdUpdates = false;  // true: StartUpdate never ends, as when the app restarts
  int updatesStarted = 0;
  int completions = 0;
  AppUpdateOptions lastOptions;

  std::shared_ptr<AppUpdateOperation> RequestAppUpdateInfo() override;
  std::shared_ptr<AppUpdateOperation> StartUpdate(const AppUpdateInfo& info,
                                                  const AppUpdateOptions& options) override;
  std::shared_ptr<AppUpdateOperation> CompleteUpdate() override;
};

}  // namespace engine
