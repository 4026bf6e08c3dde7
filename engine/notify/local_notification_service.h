#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/notify/local_notification.h"
#include "engine/notify/notification_presenter.h"

namespace engine {

// Local notifications planned ahead: the channels and the pending list live in a file under the
// data folder, rewritten atomically (off the frame) on every change, so a plan survives a
// restart. While the app runs, a notification that falls due leaves the list (and the file)
// before it is shown, through the presenter when it reaches a notification service, else in the
// log; so none is shown twice.
class LocalNotificationService : public Behaviour {
 public:
  static constexpr const char* kFileName = "notifications.json";

  // Set before the creation step. Empty file: <data folder>/notifications.json; empty presenter:
  // the desktop's.
  std::filesystem::path file;
  std::shared_ptr<NotificationPresenter> presenter;

  // Once: a later call changes nothing and returns false.
  bool Initialize(std::vector<NotificationChannel> channels);
  bool initialized() const { return initialized_; }
  // A new notification with its id; nothing before Initialize.
  std::optional<LocalNotification> CreateNotification();
  // Refused (false) before Initialize or for a notification this service did not create.
  bool Schedule(const LocalNotification& notification);
  void CancelAllScheduledNotifications();

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  const std::vector<LocalNotification>& pending() const { return pending_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Read();
  void Store() const;
  void Deliver(const LocalNotification& notification);

  bool initialized_ = false;
  int nextId_ = 1;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> pending_;
};

}  // namespace engine
