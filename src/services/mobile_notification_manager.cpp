/*
 * Plans three local reminders and replaces them each time it is asked to. Start and the update
 * event both lead to UpdateNotifications, which cancels the old plan, sets the first delivery time
 * and schedules the new texts. PlanFirstReminder picks the first text from the player's remaining
 * puzzles; the two later ones are drawn at random. Every text passes through GetLocalizedString
 * and one shared member, and every reminder through ScheduleNotification.
 */
#include "services/mobile_notification_manager.h"

#include <array>
#include <chrono>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/notify/local_notification_service.h"
#include "engine/platform/random.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {
namespace {

engine::NotificationChannel DefaultChannel() {
  engine::NotificationChannel channel;
  channel.id = "default_channel";
  channel.name = "Default Game Channel";
  channel.description = "Generic notifications";
  channel.showsBadge = true;
  channel.showsLights = false;
  channel.vibrates = true;
  channel.highPriority = false;
  channel.style = engine::NotificationChannel::Style::Popup;
  channel.privacy = engine::NotificationChannel::Privacy::Public;
  return channel;
}

}  // namespace

void MobileNotificationManager::Awake() {
  SingletonMonoBehavior<MobileNotificationManager>::Awake();
  // A duplicate returns before it listens, so one event does not lead to several plans.
  if (Instance() != this) return;
  engine::DontDestroyOnLoad(gameObject());
  Listen(
      updateNotificationsEvent, [this] { UpdateNotifications(); }, this);
  _manager = GetComponent<engine::LocalNotificationService>();
}

void MobileNotificationManager::Start() {
  // The channel is registered before the first reminder is scheduled.
  if (_manager) _manager->Initialize({DefaultChannel()});
  UpdateNotifications();
}

void MobileNotificationManager::OnDestroy() {
  StopListening(updateNotificationsEvent, this);
}

void MobileNotificationManager::UpdateNotifications() {
  // Cancelling first keeps repeated updates from piling up reminders.
  if (_manager) _manager->CancelAllScheduledNotifications();
  // Read once, so that all three delivery times are measured from the same moment.
  const engine::Clock::TimePoint now = engine::Clock::Now();
  using std::chrono::hours;
  using std::chrono::seconds;
  _deliveryTime = testMode ? now + seconds(10) : now + hours(numberOfHoursToDisplayNotification);
  PlanFirstReminder();

  // The second and third times are both offsets from the first delivery, not from each other. In
  // test mode the three come 10, 20 and 40 seconds from now.
  const engine::Clock::TimePoint second =
      testMode ? now + seconds(20) : _deliveryTime + hours(kSecondReminderHoursAfterFirst);
  // Drawn into a variable first, because C++ does not fix the order in which arguments are
  // evaluated; this way the title is always drawn before the body.
  const std::string secondTitle = RandomEntry(localizedRandomNotificationTitles);
  ScheduleNotification(secondTitle, RandomEntry(localizedRandomPhrases), AppIconSmallId,
                       GenericLargeIconId, second);

  const engine::Clock::TimePoint third =
      testMode ? now + seconds(40) : _deliveryTime + hours(kThirdReminderHoursAfterFirst);
  const std::string thirdTitle = RandomEntry(localizedRandomNotificationTitles);
  ScheduleNotification(thirdTitle, RandomEntry(localizedRandomPhrasesLongTime), AppIconSmallId,
                       GenericLargeIconId, third);
}

// Schedules exactly one request for the first delivery time, chosen in three steps: a difficulty
// with one puzzle left, then one with few left, then a random phrase. Each step returns as soon as
// it has a match.
void MobileNotificationManager::PlanFirstReminder() {
  struct Set {
    engine::IntVariable* max;
    engine::IntVariable* solved;
    engine::LocalizedString* oneLeft;
    engine::LocalizedString* fewLeft;
    // Lets the loop below call the right creator for each difficulty without a chain of
    // conditions.
    void (MobileNotificationManager::*create)(const std::string&);
  };
  // The order sets the priority: within one pass the easier difficulty wins.
  const std::array<Set, 4> sets{{
      {maxLevelEasy, totalPuzzlesSolvedEasy, &easyRemainOneChallengeLocalizedString,
       &localizeEasyLevelString, &MobileNotificationManager::CreateEasyLevelNotification},
      {maxLevelIntermediate, totalPuzzlesSolvedIntermediate,
       &intermediateRemainOneChallengeLocalizedString, &localizeIntermediateLevelString,
       &MobileNotificationManager::CreateIntermediateLevelNotification},
      {maxLevelAdvanced, totalPuzzlesSolvedAdvanced, &advancedRemainOneChallengeLocalizedString,
       &localizeAdvancedLevelString, &MobileNotificationManager::CreateAdvancedLevelNotification},
      {maxLevelExpert, totalPuzzlesSolvedExpert, &expertRemainOneChallengeLocalizedString,
       &localizeExpertLevelString, &MobileNotificationManager::CreateExpertLevelNotification},
  }};
  const auto remaining = [](const Set& set) { return ValueOf(set.max) - ValueOf(set.solved); };

  for (const Set& set : sets) {
    // This pass covers all difficulties before the next begins, so Expert with 1 puzzle left is
    // chosen over Easy with 3 left.
    if (remaining(set) != 1) continue;
    const std::string title = RandomEntry(totalPuzzlesSolvedNotificationTitles);
    ScheduleNotification(title, GetLocalizedString(*set.oneLeft), AppIconSmallId,
                         GenericLargeIconId, _deliveryTime);
    return;
  }
  const int threshold = ValueOf(numberOfRemainingChallengesToStartToShowNotification);
  for (const Set& set : sets) {
    const int left = remaining(set);
    // With a threshold of 5, a remainder of 3 matches, while 0 (all solved) and 6 are skipped. A
    // remainder of 1 has already been handled above.
    if (left < 1 || left > threshold) continue;
    numberOfRemainingChallenges = left;
    // The number must be set before the text is resolved, or the reminder would carry an earlier
    // one.
    set.fewLeft->SetArguments({numberOfRemainingChallenges});
    (this->*set.create)(GetLocalizedString(*set.fewLeft));
    return;
  }
  const std::string title = RandomEntry(localizedRandomNotificationTitles);
  ScheduleNotification(title, RandomEntry(localizedRandomPhrases), AppIconSmallId,
                       GenericLargeIconId, _deliveryTime);
}

// Reads a text by listening for one refresh: the listener writes it to a member, which is returned
// after the listener is removed. This relies on RefreshString calling the listener before it
// returns. The result is a copy, so the next call can overwrite the member.
std::string MobileNotificationManager::GetLocalizedString(
    engine::LocalizedString& localizedString) {
  const int id = localizedString.AddStringChanged(
      [this](const std::string& text) { UpdateGenericNotificationText(text); });
  localizedString.RefreshString();
  localizedString.RemoveStringChanged(id);
  return _genericNotificationText;
}

void MobileNotificationManager::UpdateGenericNotificationText(const std::string& text) {
  _genericNotificationText = text;
}

void MobileNotificationManager::ScheduleNotification(const std::string& title,
                                                     const std::string& body,
                                                     std::string_view smallIcon,
                                                     std::string_view largeIcon,
                                                     engine::Clock::TimePoint deliveryTime) {
  // An empty body cancels the reminder, which is what an empty phrase list leads to through
  // RandomEntry. An empty title does not.
  if (!_manager || body.empty()) return;
  std::optional<engine::LocalNotification> notification = _manager->CreateNotification();
  if (!notification) return;
  notification->title = title;
  notification->body = body;
  notification->smallIcon = std::string(smallIcon);
  notification->largeIcon = std::string(largeIcon);
  notification->fireTime = deliveryTime;
  _manager->Schedule(*notification);
}

// Common part of the four creators below, which differ only in the large icon. They share one
// signature so that PlanFirstReminder can hold them in its table.
void MobileNotificationManager::CreateLevelNotification(const std::string& text,
                                                        std::string_view largeIcon) {
  const std::string title = RandomEntry(totalPuzzlesSolvedNotificationTitles);
  ScheduleNotification(title, text, AppIconSmallId, largeIcon, _deliveryTime);
}

void MobileNotificationManager::CreateEasyLevelNotification(const std::string& text) {
  CreateLevelNotification(text, BeginnerLargeIconId);
}
void MobileNotificationManager::CreateIntermediateLevelNotification(const std::string& text) {
  CreateLevelNotification(text, IntermediateLargeIconId);
}
void MobileNotificationManager::CreateAdvancedLevelNotification(const std::string& text) {
  CreateLevelNotification(text, AdvancedLargeIconId);
}
void MobileNotificationManager::CreateExpertLevelNotification(const std::string& text) {
  CreateLevelNotification(text, ExpertLargeIconId);
}

std::string MobileNotificationManager::RandomEntry(std::vector<engine::LocalizedString>& strings) {
  // An empty list has no valid index to draw, so it must be handled before the random call. For
  // three strings the index has to be 0, 1 or 2.
  if (strings.empty()) return {};
  return GetLocalizedString(strings[engine::Random::Range(0, static_cast<int>(strings.size()))]);
}

}  // namespace lastpiece
