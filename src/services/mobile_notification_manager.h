#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/localization/localized_string.h"
#include "engine/platform/clock.h"
#include "foundation/singleton_mono_behavior.h"

namespace engine {
class LocalNotificationService;
}  // namespace engine

namespace lastpiece {

// Keeps three local reminders planned that invite the player back: the first speaks of the
// puzzles left in a set when the player is close to finishing one, else it is a random phrase;
// the second a random phrase a day later, the third one for a long absence. Replanned at start
// and after every first solve.
class MobileNotificationManager : public SingletonMonoBehavior<MobileNotificationManager> {
 public:
  static constexpr std::string_view AppIconSmallId = "app_icon_small";
  static constexpr std::string_view BeginnerLargeIconId = "beginner_icon_large";
  static constexpr std::string_view IntermediateLargeIconId = "intermediate_icon_large";
  static constexpr std::string_view AdvancedLargeIconId = "advanced_icon_large";
  static constexpr std::string_view ExpertLargeIconId = "expert_icon_large";
  static constexpr std::string_view GenericLargeIconId = "generic_icon_large";
  // After the first reminder, in normal mode.
  static constexpr int kSecondReminderHoursAfterFirst = 24;
  static constexpr int kThirdReminderHoursAfterFirst = 72;

  // Screen data.
  bool testMode = false;
  engine::IntVariable* maxLevelEasy = nullptr;
  engine::IntVariable* maxLevelIntermediate = nullptr;
  engine::IntVariable* maxLevelAdvanced = nullptr;
  engine::IntVariable* maxLevelExpert = nullptr;
  engine::IntVariable* totalPuzzlesSolvedEasy = nullptr;
  engine::IntVariable* totalPuzzlesSolvedIntermediate = nullptr;
  engine::IntVariable* totalPuzzlesSolvedAdvanced = nullptr;
  engine::IntVariable* totalPuzzlesSolvedExpert = nullptr;
  engine::IntVariable* numberOfRemainingChallengesToStartToShowNotification = nullptr;
  int numberOfHoursToDisplayNotification = 23;
  // The few-left messages; their one argument is the remaining count.
  engine::LocalizedString localizeEasyLevelString;
  engine::LocalizedString localizeIntermediateLevelString;
  engine::LocalizedString localizeAdvancedLevelString;
  engine::LocalizedString localizeExpertLevelString;
  engine::LocalizedString easyRemainOneChallengeLocalizedString;
  engine::LocalizedString intermediateRemainOneChallengeLocalizedString;
  engine::LocalizedString advancedRemainOneChallengeLocalizedString;
  engine::LocalizedString expertRemainOneChallengeLocalizedString;
  std::vector<engine::LocalizedString> localizedRandomPhrases;
  std::vector<engine::LocalizedString> localizedRandomNotificationTitles;
  std::vector<engine::LocalizedString> totalPuzzlesSolvedNotificationTitles;
  std::vector<engine::LocalizedString> localizedRandomPhrasesLongTime;
  engine::GameEvent* updateNotificationsEvent = nullptr;

  int numberOfRemainingChallenges = 0;

  void UpdateNotifications();
  std::string GetLocalizedString(engine::LocalizedString& localizedString);
  void UpdateGenericNotificationText(const std::string& text);
  // A notification with an empty body is not scheduled: it would show nothing to the player.
  void ScheduleNotification(const std::string& title, const std::string& body,
                            std::string_view smallIcon, std::string_view largeIcon,
                            engine::Clock::TimePoint deliveryTime);
  void CreateEasyLevelNotification(const std::string& text);
  void CreateIntermediateLevelNotification(const std::string& text);
  void CreateAdvancedLevelNotification(const std::string& text);
  void CreateExpertLevelNotification(const std::string& text);

  engine::Clock::TimePoint deliveryTime() const { return _deliveryTime; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::string RandomEntry(std::vector<engine::LocalizedString>& strings);
  void CreateLevelNotification(const std::string& text, std::string_view largeIcon);
  // The first reminder: last puzzle of a set, a few left, else a random phrase.
  void PlanFirstReminder();

  engine::LocalNotificationService* _manager = nullptr;
  std::string _genericNotificationText;
  engine::Clock::TimePoint _deliveryTime{};
};

}  // namespace lastpiece
