#pragma once

#include <string>
#include <vector>

#include "engine/notify/local_notification.h"

namespace engine {

// Puts a due notification in front of the player.
class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;
  // False when no notification service could be reached; nothing was shown then.
  virtual bool Show(const LocalNotification& notification) = 0;
};

// The desktop's notification service through notify-send, started with an argument list (no
// shell), so a title or body is only ever text. Unreachable without a session bus.
class DesktopNotificationPresenter : public NotificationPresenter {
 public:
  explicit DesktopNotificationPresenter(std::string appName) : appName_(std::move(appName)) {}
  bool Show(const LocalNotification& notification) override;
  // The command Show runs for a notification.
  std::vector<std::string> CommandFor(const LocalNotification& notification) const;

 private:
  std::string appName_;
};

// Keeps what it is asked to show; a test chooses whether the service is reachable.
class ScriptedNotificationPresenter : public NotificationPresenter {
 public:
  bool reachable = true;
  std::vector<LocalNotification> shown;

  bool Show(const LocalNotification& notification) override;
};

}  // namespace engine
