#pragma once

#include <memory>

namespace engine {
class GameObject;
class NotificationPresenter;
}  // namespace engine

namespace lastpiece {

class DebugMessageDisplay;
class InAppUpdateManager;
class MobileNotificationManager;
class SavingIndicator;

// Whether the manager screen shows the diagnostic banners: in debug builds only, since they show
// internal texts to the player. Tests build the display themselves with the switch on.
#ifdef NDEBUG
inline constexpr bool kShowDiagnosticBanners = false;
#else
inline constexpr bool kShowDiagnosticBanners = true;
#endif

// The kept "MobileNotificationManager" object: its local-notification service (the desktop's
// presenter unless one is given) and the manager wired to the statistics variables, the
// few-left threshold and the reminder texts.
MobileNotificationManager* BuildNotificationManagerObject(
    std::shared_ptr<engine::NotificationPresenter> presenter = nullptr);

// The kept "InAppUpdateManager" object posting on the diagnostic message channel.
InAppUpdateManager* BuildInAppUpdateManagerObject();

struct StatusOverlay {
  DebugMessageDisplay* display = nullptr;
  SavingIndicator* saving = nullptr;
};

// The kept status canvas above every screen, inside the safe area: the saving indicator in the
// top-left corner and a column of fading banners below the top, one per message on the
// diagnostic channel, shown when `showDiagnostics`.
StatusOverlay BuildStatusOverlay(bool showDiagnostics);

}  // namespace lastpiece
