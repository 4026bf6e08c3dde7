/*
 * Keeps the notification plan in memory and mirrors it as one JSON document on disk. Awake settles
 * the file and the presenter, then Read loads what an earlier run left; later changes to the lists
 * go through Store, which queues the whole plan on a background writer. Update takes due
 * notifications out of the list, waits until the shorter plan has been handled by the writer, and
 * then delivers them. An empty file path turns Read and Store into no-ops, so the service still
 * works, in memory only.
 */
#include "engine/notify/local_notification_service.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/background_file_writer.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The cast drops the fraction, so after a reload a notification can fall due up to a second early:
// 10.9 s is stored as 10.
std::int64_t ToSeconds(Clock::TimePoint moment) {
  return std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch()).count();
}

// The plan file is read back with these, so that a damaged number makes the plan damaged rather
// than overflow (or be cut down) in a conversion.
std::int64_t WholeNumber(const Json& j, std::int64_t min, std::int64_t max) {
  // Stays false for anything that is not an integer in JSON, so 3.0 and "3" are refused as well.
  bool fits = false;
  // Unsigned comes first because is_number_integer is true for those values too, and reading one
  // above the signed maximum as int64 would change it.
  if (j.is_number_unsigned()) {
    const std::uint64_t value = j.get<std::uint64_t>();
    // A negative min is skipped, not cast: -1 would become the largest unsigned value and refuse
    // everything. max has to be non-negative for the same reason.
    fits = value <= static_cast<std::uint64_t>(max) &&
           (min < 0 || value >= static_cast<std::uint64_t>(min));
  } else if (j.is_number_integer()) {
    const std::int64_t value = j.get<std::int64_t>();
    fits = value >= min && value <= max;
  }
  if (!fits) {
    throw std::out_of_range(j.dump() + " is not a whole number from " + std::to_string(min) +
                            " to " + std::to_string(max));
  }
  return j.get<std::int64_t>();
}

// Far more ids than a lifetime of plans uses, and far enough below the largest int that counting
// on from a stored next id cannot overflow.
constexpr std::int64_t kMaxId = 1'000'000'000;

Clock::TimePoint FromSeconds(const Json& j) {
  // The clock counts in ticks finer than a second, so the conversion below multiplies; the limit
  // is the clock's maximum in whole seconds, which keeps that product in range.
  const std::int64_t limit =
      std::chrono::duration_cast<std::chrono::seconds>(Clock::TimePoint::max().time_since_epoch())
          .count();
  return Clock::TimePoint(std::chrono::seconds(WholeNumber(j, -limit, limit)));
}

// Style and privacy are stored as numbers, so reordering their enumerators would change the
// meaning of plans already on disk.
Json ChannelJson(const NotificationChannel& c) {
  return {{"id", c.id},
          {"name", c.name},
          {"description", c.description},
          {"showsBadge", c.showsBadge},
          {"showsLights", c.showsLights},
          {"vibrates", c.vibrates},
          {"highPriority", c.highPriority},
          {"style", static_cast<int>(c.style)},
          {"privacy", static_cast<int>(c.privacy)},
          {"vibrationPattern", c.vibrationPattern}};
}

// Each key is required: at() throws on a missing one and Read then drops the whole plan, so a
// field added here makes older files unreadable unless it gets a default.
NotificationChannel ChannelFrom(const Json& j) {
  NotificationChannel c;
  c.id = j.at("id").get<std::string>();
  c.name = j.at("name").get<std::string>();
  c.description = j.at("description").get<std::string>();
  c.showsBadge = j.at("showsBadge").get<bool>();
  c.showsLights = j.at("showsLights").get<bool>();
  c.vibrates = j.at("vibrates").get<bool>();
  c.highPriority = j.at("highPriority").get<bool>();
  // The upper bound names the last enumerator and has to move when one is added after it.
  c.style = static_cast<NotificationChannel::Style>(
      WholeNumber(j.at("style"), 0, static_cast<std::int64_t>(NotificationChannel::Style::Popup)));
  c.privacy = static_cast<NotificationChannel::Privacy>(WholeNumber(
      j.at("privacy"), 0, static_cast<std::int64_t>(NotificationChannel::Privacy::Secret)));
  const Json& pattern = j.at("vibrationPattern");
  // Looping over a JSON number yields that number once, so a bare 200 would pass for [200] without
  // this check.
  if (!pattern.is_array()) throw std::invalid_argument("vibrationPattern is not a list");
  for (const Json& step : pattern) {
    c.vibrationPattern.push_back(static_cast<int>(
        WholeNumber(step, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
  }
  return c;
}

Json NotificationJson(const LocalNotification& n) {
  return {{"id", n.id},
          {"title", n.title},
          {"body", n.body},
          {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon},
          {"fireTime", ToSeconds(n.fireTime)}};
}

LocalNotification NotificationFrom(const Json& j) {
  LocalNotification n;
  // With ids capped at kMaxId, the id + 1 in Read still fits an int.
  n.id = static_cast<int>(WholeNumber(j.at("id"), 1, kMaxId));
  n.title = j.at("title").get<std::string>();
  n.body = j.at("body").get<std::string>();
  n.smallIcon = j.at("smallIcon").get<std::string>();
  n.largeIcon = j.at("largeIcon").get<std::string>();
  n.fireTime = FromSeconds(j.at("fireTime"));
  return n;
}

// Plans are written off the frame (each write waits for the disk), by one writer for every
// service, so a read, in this service or another, first lets the queued writes land.
BackgroundFileWriter& PlanWriter() {
  static BackgroundFileWriter writer;
  return writer;
}

}  // namespace

void LocalNotificationService::Awake() {
  if (file.empty()) {
    try {
      file = DataFolder::Path() / kFileName;
    } catch (const std::exception& e) {
      // The path stays empty after a failure, which is what Read and Store test for.
      Log::Error(std::string("Notifications are kept in memory only: ") + e.what());
    }
  }
  if (!presenter)
    presenter = std::make_shared<DesktopNotificationPresenter>(DataFolder::AppFolderName());
  Read();
}

// Replaces the channels Read loaded but keeps the pending list and the id counter. Call it after
// Awake, since a successful Read would overwrite the channels given here.
bool LocalNotificationService::Initialize(std::vector<NotificationChannel> channels) {
  if (initialized_) return false;
  initialized_ = true;
  channels_ = std::move(channels);
  Store();
  return true;
}

std::optional<LocalNotification> LocalNotificationService::CreateNotification() {
  if (!initialized_) return std::nullopt;
  LocalNotification notification;
  // The raised counter is not stored here; it reaches the file with the next Store.
  notification.id = nextId_++;
  return notification;
}

bool LocalNotificationService::Schedule(const LocalNotification& notification) {
  // Ids from nextId_ up were never handed out: with nextId_ at 4, only 1 to 3 pass. The counter is
  // restored from the file, so ids of an earlier run pass too.
  if (!initialized_ || notification.id <= 0 || notification.id >= nextId_) return false;
  // Scheduling an id again replaces its earlier entry, so an id is pending at most once.
  std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == notification.id; });
  pending_.push_back(notification);
  Store();
  return true;
}

void LocalNotificationService::CancelAllScheduledNotifications() {
  if (pending_.empty()) return;
  pending_.clear();
  Store();
}

void LocalNotificationService::Update() {
  // Writes fail in the background, so their errors surface on a later frame; the writer is shared,
  // so they may concern another service's file.
  for (const std::string& error : PlanWriter().TakeErrors()) {
    Log::Error("The notification plan cannot be written: " + error);
  }
  const Clock::TimePoint now = Clock::Now();
  std::vector<LocalNotification> due;
  // A fire time equal to now counts as due, and so does one that passed while the app was closed.
  // Due entries are copied in list order, not by time.
  std::erase_if(pending_, [&](const LocalNotification& n) {
    if (n.fireTime > now) return false;
    due.push_back(n);
    return true;
  });
  if (due.empty()) return;
  // Gone from the file before it shows, so a crash cannot show it again.
  Store();
  // Store only queues the write; without this wait the notification could show while the old plan
  // is still on disk.
  PlanWriter().Flush();
  for (const LocalNotification& n : due) Deliver(n);
}

void LocalNotificationService::Deliver(const LocalNotification& n) {
  if (presenter && presenter->Show(n)) return;
  Log::Info("Notification (no notification service): " + n.title + " - " + n.body);
}

void LocalNotificationService::Read() {
  if (file.empty()) return;
  // Queued writes land first: their temporary files are not stale.
  PlanWriter().Flush();
  // Every write is whole, so what an interrupted one left is of no use.
  RemoveStaleTemporaryFiles(file);
  try {
    const std::optional<std::string> text = ReadWholeFile(file);
    // No file means nothing was planned yet, so the defaults stay.
    if (!text) return;
    const Json j = Json::parse(*text);
    // Everything is parsed into locals, so an exception halfway leaves the members untouched.
    std::vector<NotificationChannel> channels;
    for (const Json& c : j.at("channels")) channels.push_back(ChannelFrom(c));
    std::vector<LocalNotification> pending;
    for (const Json& n : j.at("pending")) pending.push_back(NotificationFrom(n));
    int nextId = static_cast<int>(WholeNumber(j.at("nextId"), 1, kMaxId));
    // Keeps new ids clear of pending ones even if the stored counter lags: nextId 3 with a pending
    // id 7 gives 8.
    for (const LocalNotification& n : pending) nextId = std::max(nextId, n.id + 1);
    channels_ = std::move(channels);
    pending_ = std::move(pending);
    nextId_ = std::max(nextId, 1);
  } catch (const std::exception& e) {
    // A damaged plan is dropped; the next planning writes a whole new one.
    Log::Error("The notification plan " + file.string() + " cannot be read: " + e.what());
  }
}

void LocalNotificationService::Store() const {
  if (file.empty()) return;
  Json j;
  // Set as an array first so that an empty list is still written, as []; Read throws when the key
  // is missing.
  j["channels"] = Json::array();
  for (const NotificationChannel& c : channels_) j["channels"].push_back(ChannelJson(c));
  j["pending"] = Json::array();
  for (const LocalNotification& n : pending_) j["pending"].push_back(NotificationJson(n));
  j["nextId"] = nextId_;
  PlanWriter().Write(file, j.dump(2));
}

}  // namespace engine
