/*
 * Checks which reminders the notification manager plans from the player's puzzle progress. A test
 * writes the counts with Progress, then Plan builds the manager on first use, runs a frame so that
 * it plans, and returns the pending list of its notification service. The clock reads a member
 * that the tests move by hand, so fire times can be compared exactly. Where the manager picks
 * among several texts, a check asks whether the text is one of the choices. Later planning is set
 * off by UpdateNotifications or by the shared event.
 */
#include "services/mobile_notification_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/headless/headless_runtime.h"
#include "engine/localization/localization_settings.h"
#include "engine/notify/local_notification_service.h"
#include "engine/platform/clock.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/random.h"
#include "foundation/shared_keys.h"
#include "game/puzzle/test_folder.h"
#include "screens/manager_screen_services.h"

namespace lastpiece {
namespace {

using engine::Clock;
using engine::LocalNotification;
using std::chrono::hours;
using std::chrono::seconds;

// Reads the text in the language selected at the time of the call, which is English unless a test
// has changed it.
std::string Text(const char* key) {
  return engine::LocalizationSettings::GetLocalizedString("Notifications", key);
}

// Keys are numbered from 1, so "Title" with 3 gives Title1, Title2 and Title3. The count must
// cover each text the manager can pick, or a valid pick would be reported as wrong.
std::vector<std::string> Texts(const char* prefix, int count) {
  std::vector<std::string> texts;
  for (int i = 1; i <= count; ++i) texts.push_back(Text((prefix + std::to_string(i)).c_str()));
  return texts;
}

bool OneOf(const std::string& text, const std::vector<std::string>& choices) {
  return std::find(choices.begin(), choices.end(), text) != choices.end();
}

// The manager as the manager screen builds it, with the real reminder texts, a fixed clock and
// its plan in a folder of the test's own.
class MobileNotificationManagerTest : public ::testing::Test {
 protected:
  // All of this must be in place before Plan builds the manager, which takes its folder, language
  // and time from here. The seed makes the picks among texts repeatable.
  MobileNotificationManagerTest() {
    engine::DataFolder::SetOverride(folder.path());
    engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
    engine::LocalizationSettings::SetSelectedLocale("en");
    Clock::SetSource([this] { return now; });
    engine::Random::Seed(7);
  }
  ~MobileNotificationManagerTest() override {
    // The engine goes first, while the folder, clock and texts its objects use are still set. The
    // clock source captured this fixture, so it must be removed as well.
    engine::Engine::Current().Reset();
    Clock::SetSource({});
    engine::LocalizationSettings::Reset();
    engine::DataFolder::SetOverride({});
  }

  // Puzzles per set and solved per set, Easy to Expert.
  void Progress(std::array<int, 4> max, std::array<int, 4> solved) {
    // Both key lists run in the same order, so one index means one set throughout: 40 and 36 at
    // index 1 leave four Intermediate puzzles.
    const keys::IntKey maxKeys[] = {keys::maxLevelEasy, keys::maxLevelIntermediate,
                                    keys::maxLevelAdvanced, keys::maxLevelExpert};
    const keys::IntKey solvedKeys[] = {
        keys::totalPuzzlesSolvedEasy, keys::totalPuzzlesSolvedIntermediate,
        keys::totalPuzzlesSolvedAdvanced, keys::totalPuzzlesSolvedExpert};
    for (std::size_t i = 0; i < 4; ++i) {
      Shared(maxKeys[i]).SetValue(max[i]);
      Shared(solvedKeys[i]).SetValue(solved[i]);
    }
  }

  // Building late lets a test set progress and language before the first planning. The reference
  // is to the service's live list, which changes when reminders are replanned or shown, so a test
  // that needs the earlier state must copy it. After an engine reset the manager pointer must be
  // cleared, or this would use a destroyed object.
  const std::vector<LocalNotification>& Plan() {
    if (!manager) {
      manager = BuildNotificationManagerObject(presenter);
      runtime.Frame();
    }
    return manager->GetComponent<engine::LocalNotificationService>()->pending();
  }

  engine::HeadlessRuntime runtime;
  testing::TestFolder folder;
  Clock::TimePoint now = Clock::TimePoint(seconds(1'800'000'000));
  std::shared_ptr<engine::ScriptedNotificationPresenter> presenter =
      std::make_shared<engine::ScriptedNotificationPresenter>();
  MobileNotificationManager* manager = nullptr;
};

TEST_F(MobileNotificationManagerTest, StartRegistersTheChannelAndPlansThreeReminders) {
  Progress({40, 40, 40, 40}, {0, 0, 0, 0});
  const std::vector<LocalNotification>& plan = Plan();
  auto* service = manager->GetComponent<engine::LocalNotificationService>();
  ASSERT_EQ(service->channels().size(), 1u);
  const engine::NotificationChannel& channel = service->channels()[0];
  EXPECT_EQ(channel.id, "default_channel");
  EXPECT_EQ(channel.name, "Default Game Channel");
  EXPECT_EQ(channel.description, "Generic notifications");
  EXPECT_TRUE(channel.showsBadge);
  EXPECT_FALSE(channel.showsLights);
  EXPECT_TRUE(channel.vibrates);
  EXPECT_FALSE(channel.highPriority);
  EXPECT_EQ(channel.style, engine::NotificationChannel::Style::Popup);
  EXPECT_EQ(channel.privacy, engine::NotificationChannel::Privacy::Public);
  EXPECT_TRUE(channel.vibrationPattern.empty());

  ASSERT_EQ(plan.size(), 3u);
  // The reminders fall 23, 47 and 95 hours after now, as the later two are counted from the first
  // and not from each other.
  const Clock::TimePoint first = now + hours(23);
  EXPECT_EQ(plan[0].fireTime, first);
  EXPECT_EQ(plan[1].fireTime, first + hours(24));
  EXPECT_EQ(plan[2].fireTime, first + hours(72));
  for (const LocalNotification& n : plan) {
    EXPECT_EQ(n.smallIcon, "app_icon_small");
    EXPECT_EQ(n.largeIcon, "generic_icon_large");
    EXPECT_TRUE(OneOf(n.title, Texts("Title", 3))) << n.title;
  }
  EXPECT_TRUE(OneOf(plan[0].body, Texts("Phrase", 3))) << plan[0].body;
  EXPECT_TRUE(OneOf(plan[1].body, Texts("Phrase", 3))) << plan[1].body;
  EXPECT_TRUE(OneOf(plan[2].body, Texts("LongTime", 2))) << plan[2].body;
}

TEST_F(MobileNotificationManagerTest, TheFirstReminderSpeaksOfASetCloseToItsEnd) {
  // One puzzle left comes before a few left, and an earlier set before a later one. In the first
  // case Easy and Expert each have one left and Easy wins; in the second Intermediate has two
  // left, but Advanced has one and is chosen. Five left still counts as close. A finished set is
  // passed over, as in the last case, where the first three have none left and Expert has two.
  const struct {
    const char* name;
    std::array<int, 4> max, solved;
    std::string body;
    const char* largeIcon;
  } cases[] = {
      {"last Easy before last Expert",
       {40, 40, 40, 40},
       {39, 0, 0, 39},
       Text("EasyOneLeft"),
       "generic_icon_large"},
      {"last Advanced",
       {40, 40, 40, 40},
       {10, 38, 39, 0},
       Text("AdvancedOneLeft"),
       "generic_icon_large"},
      {"four Intermediate left",
       {40, 40, 40, 40},
       {40, 36, 0, 0},
       "Only 4 Intermediate puzzles left. You can do it!",
       "intermediate_icon_large"},
      {"five Easy left",
       {40, 40, 40, 40},
       {35, 0, 0, 0},
       "Only 5 Easy puzzles left. You can do it!",
       "beginner_icon_large"},
      {"two Expert left",
       {40, 40, 40, 40},
       {40, 40, 40, 38},
       "Only 2 Expert puzzles left. You can do it!",
       "expert_icon_large"},
  };
  for (const auto& c : cases) {
    Progress(c.max, c.solved);
    const std::vector<LocalNotification>& plan = Plan();
    ASSERT_EQ(plan.size(), 3u) << c.name;
    EXPECT_EQ(plan[0].body, c.body) << c.name;
    EXPECT_EQ(plan[0].largeIcon, c.largeIcon) << c.name;
    EXPECT_TRUE(OneOf(plan[0].title, Texts("ProgressTitle", 2))) << c.name;
    EXPECT_EQ(plan[0].fireTime, now + hours(23)) << c.name;
    engine::Engine::Current().Reset();
    // Makes the next Plan build a new manager, which plans from the next case's progress.
    manager = nullptr;
  }
}

TEST_F(MobileNotificationManagerTest, FarFromTheEndOfEverySetTheFirstReminderIsAPhrase) {
  Progress({40, 40, 40, 40}, {40, 20, 0, 34});  // 0, 20, 40 and 6 left, above the 5 of screen data
  const std::vector<LocalNotification>& plan = Plan();
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_TRUE(OneOf(plan[0].body, Texts("Phrase", 3)));
  EXPECT_TRUE(OneOf(plan[0].title, Texts("Title", 3)));
  EXPECT_EQ(plan[0].largeIcon, "generic_icon_large");
  // Stays 0 when no set is close to its end, so the six Expert puzzles left are not recorded here.
  EXPECT_EQ(manager->numberOfRemainingChallenges, 0);
}

TEST_F(MobileNotificationManagerTest, TestModeFiresAfterTenTwentyAndFortySeconds) {
  Progress({40, 40, 40, 40}, {0, 0, 0, 0});
  Plan();
  // The mode takes effect at the next planning, so the plan made above has to be replaced.
  manager->testMode = true;
  manager->UpdateNotifications();
  // A copy, because the pending list empties as the reminders are shown and the full plan is
  // compared at the end.
  const std::vector<LocalNotification> plan = Plan();
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[0].fireTime, now + seconds(10));
  EXPECT_EQ(plan[1].fireTime, now + seconds(20));
  EXPECT_EQ(plan[2].fireTime, now + seconds(40));

  // On the simulated clock each one is shown when it falls due, and only once.
  for (const int due : {10, 20, 40}) {
    // Each time is counted from the fixed start, not from the previous step, giving 10, 20 and 40
    // seconds. The frames that follow let the service notice what has fallen due.
    now = Clock::TimePoint(seconds(1'800'000'000 + due));
    runtime.Frames(2);
  }
  // Equal lists mean that each reminder was shown once, in planned order and unchanged.
  EXPECT_EQ(presenter->shown, plan);
  EXPECT_TRUE(Plan().empty());
}

TEST_F(MobileNotificationManagerTest, AFirstSolveReplansFromThatMoment) {
  Progress({40, 40, 40, 40}, {0, 0, 0, 0});
  // The ids are copied out before the event, since the list behind Plan is replaced by the new
  // planning.
  const std::vector<int> before = [&] {
    std::vector<int> ids;
    for (const LocalNotification& n : Plan()) ids.push_back(n.id);
    return ids;
  }();
  now += hours(5);
  Progress({40, 40, 40, 40}, {39, 0, 0, 0});
  // The new plan is read without running a frame, so the manager must replan while the event is
  // being raised.
  Shared(keys::updateNotificationsEvent).Raise();
  const std::vector<LocalNotification>& plan = Plan();
  ASSERT_EQ(plan.size(), 3u);
  for (const LocalNotification& n : plan) {
    // No old id may return: the whole plan is made anew, not only its first reminder.
    EXPECT_EQ(std::count(before.begin(), before.end(), n.id), 0);
  }
  EXPECT_EQ(plan[0].fireTime, now + hours(23));
  EXPECT_EQ(plan[0].body, Text("EasyOneLeft"));
}

TEST_F(MobileNotificationManagerTest, TextsAreReadInTheLanguageOfThePlanning) {
  Progress({40, 40, 40, 40}, {40, 36, 0, 0});
  // The language changes before the first Plan, so the manager is built and plans in Spanish. With
  // 36 of 40 solved, the text must carry the number 4.
  engine::LocalizationSettings::SetSelectedLocale("es");
  const std::vector<LocalNotification>& plan = Plan();
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[0].body, "Solo quedan 4 rompecabezas Intermedios. ¡Tú puedes!");
}

TEST_F(MobileNotificationManagerTest, AReminderWithAnEmptyTextIsSkipped) {
  Progress({40, 40, 40, 40}, {0, 0, 0, 0});
  Plan();
  // With one empty entry as the only choice, the third reminder can get no text. It is dropped,
  // and the other two are still planned.
  manager->localizedRandomPhrasesLongTime = {engine::LocalizedString()};
  manager->UpdateNotifications();
  ASSERT_EQ(Plan().size(), 2u);
  for (const LocalNotification& n : Plan()) EXPECT_FALSE(n.body.empty());
}

}  // namespace
}  // namespace lastpiece
