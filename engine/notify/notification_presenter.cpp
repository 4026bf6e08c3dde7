#include "engine/notify/notification_presenter.h"

#include <cstdlib>

#include "engine/platform/process_launcher.h"

namespace engine {

std::vector<std::string> DesktopNotificationPresenter::CommandFor(
    const LocalNotification& notification) const {
  // "--" ends the options, so a title that starts with a dash is still a title.
  return {"notify-send", "--app-name=" + appName_, "--", notification.title, notification.body};
}

bool DesktopNotificationPresenter::Show(const LocalNotification& notification) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (bus == nullptr || *bus == '\0') return false;
  return LaunchDetached(CommandFor(notification));
}

bool ScriptedNotificationPresenter::Show(const LocalNotification& notification) {
  if (!reachable) return false;
  shown.push_back(notification);
  return true;
}

}  // namespace engine
