#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/game_event_t.h"
#include "engine/core/routine.h"
#include "engine/store/update_client.h"
#include "foundation/singleton_mono_behavior.h"

namespace lastpiece {

// Asks the store once per process whether a newer version exists and, when the store allows it,
// starts the immediate update. Every step is posted as a diagnostic message.
class InAppUpdateManager : public SingletonMonoBehavior<InAppUpdateManager> {
 public:
  engine::StringGameEvent* _displayDebugMessageEvent = nullptr;

  // The flexible sequence with what the last check stored; nothing before a check found an
  // update.
  void StartUpdate();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine CheckForUpdate();
  engine::Routine FlexibleUpdate();
  void Post(const std::string& message);

  std::shared_ptr<engine::UpdateClient> _appUpdateManager;
  std::optional<engine::AppUpdateInfo> _appUpdateInfoResult;
  std::optional<engine::AppUpdateOptions> _appUpdateOptions;
};

}  // namespace lastpiece
