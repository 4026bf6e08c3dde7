/*
 * Checks the service that plans notifications, keeps the plan in a file and shows each one when
 * its time comes. The fixture replaces the clock, the log sink and the presenter, so a test moves
 * time by changing `now` and reads what was shown or logged. A restart is played by making another
 * service on the same file. The usual order is Make, Initialize with the channels, schedule, then
 * run frames. The later tests feed the service damaged plans and leftover files, and the last one
 * looks at the command line of the desktop presenter.
 */
#include "engine/notify/local_notification_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/log/log.h"
#include "engine/platform/clock.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// Bypasses CreateNotification, so the id is one the service has not handed out.
LocalNotification WithId(int id) {
  LocalNotification n;
  n.id = id;
  return n;
}

class LocalNotificationServiceTest : public ::testing::Test {
 protected:
  LocalNotificationServiceTest() {
    // The lambda reads `now` on each call, so a test advances time by assigning to the member.
    Clock::SetSource([this] { return now; });
    previousSink =
        Log::SetSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
  }
  // Both hooks capture this fixture and are process-wide, so they must be gone before it is.
  ~LocalNotificationServiceTest() override {
    Log::SetSink(previousSink);
    Clock::SetSource({});
  }

  // The object is created inactive so that the file and the presenter are set before the component
  // starts; activation comes last. Each call adds one more service on the same file and presenter,
  // and the earlier ones stay alive.
  LocalNotificationService* Make() {
    GameObject* go = GameObject::Create("Notifications", nullptr, false);
    auto* service = go->AddComponent<LocalNotificationService>();
    service->file = File();
    service->presenter = presenter;
    go->SetActive(true);
    return service;
  }
  std::filesystem::path File() const { return folder.path() / LocalNotificationService::kFileName; }

  // Needs an initialized service, since CreateNotification gives nothing before that. Returns the
  // notification with its assigned id, so a test can compare it with what another service reads
  // back.
  LocalNotification Scheduled(LocalNotificationService& service, const std::string& title,
                              Clock::TimePoint fireTime) {
    std::optional<LocalNotification> n = service.CreateNotification();
    EXPECT_TRUE(n);
    n->title = title;
    n->body = title + " body";
    n->smallIcon = "small";
    n->largeIcon = "large";
    n->fireTime = fireTime;
    EXPECT_TRUE(service.Schedule(*n));
    return *n;
  }

  HeadlessRuntime runtime;
  storage_testing::TempFolder folder;
  Clock::TimePoint now = Clock::TimePoint(seconds(1'800'000'000));
  std::shared_ptr<ScriptedNotificationPresenter> presenter =
      std::make_shared<ScriptedNotificationPresenter>();
  std::vector<std::string> logged;
  Log::Sink previousSink;
};

TEST_F(LocalNotificationServiceTest, NothingIsCreatedOrScheduledBeforeTheChannelsAreKnown) {
  LocalNotificationService* service = Make();
  // Both calls fail softly, with an empty optional and false, and leave the plan empty.
  EXPECT_FALSE(service->CreateNotification());
  EXPECT_FALSE(service->Schedule(WithId(1)));
  EXPECT_TRUE(service->pending().empty());

  NotificationChannel channel;
  channel.id = "default_channel";
  EXPECT_TRUE(service->Initialize({channel}));
  EXPECT_FALSE(service->Initialize({}));  // once per run
  EXPECT_EQ(service->channels(), std::vector<NotificationChannel>{channel});
  // A notification the service never handed out is refused too.
  EXPECT_FALSE(service->Schedule(WithId(42)));
}

TEST_F(LocalNotificationServiceTest, ThePlanSurvivesARestartAndCancellingEmptiesIt) {
  LocalNotificationService* first = Make();
  NotificationChannel channel;
  channel.id = "default_channel";
  channel.vibrates = true;
  first->Initialize({channel});
  const LocalNotification a = Scheduled(*first, "a", now + hours(23));
  const LocalNotification b = Scheduled(*first, "b", now + hours(47));

  LocalNotificationService* second = Make();
  // The plan and the channels are there before Initialize is called, so they can only come from
  // the file. Scheduling still needs the Initialize below.
  EXPECT_EQ(second->pending(), (std::vector<LocalNotification>{a, b}));
  EXPECT_EQ(second->channels(), std::vector<NotificationChannel>{channel});
  second->Initialize({channel});
  const LocalNotification c = Scheduled(*second, "c", now + hours(1));
  EXPECT_GT(c.id, b.id);  // ids never repeat across runs

  second->CancelAllScheduledNotifications();
  // A third service reads the file again, which shows that cancelling reached the disk and not
  // just the memory of the second.
  EXPECT_TRUE(Make()->pending().empty());
}

TEST_F(LocalNotificationServiceTest, ADueNotificationIsShownOnceAndLeavesTheFileFirst) {
  LocalNotificationService* service = Make();
  service->Initialize({});
  Scheduled(*service, "soon", now + seconds(10));
  Scheduled(*service, "later", now + hours(1));
  runtime.Frame();
  EXPECT_TRUE(presenter->shown.empty());

  // The clock now equals the fire time exactly, and that already counts as due.
  now += seconds(10);
  runtime.Frame();
  ASSERT_EQ(presenter->shown.size(), 1u);
  EXPECT_EQ(presenter->shown[0].title, "soon");
  EXPECT_EQ(service->pending().size(), 1u);
  EXPECT_EQ(Make()->pending().size(), 1u);  // the file no longer holds it

  // Two services are alive here and share the presenter. If the file had still held the shown
  // notification, the newer one could have shown it again.
  runtime.Frames(3);
  EXPECT_EQ(presenter->shown.size(), 1u);
}

TEST_F(LocalNotificationServiceTest, WithoutANotificationServiceTheNotificationIsLogged) {
  presenter->reachable = false;
  LocalNotificationService* service = Make();
  service->Initialize({});
  // The fire time is the present moment, so the first frame already handles it. The second frame
  // would expose a repeated log line.
  Scheduled(*service, "Come back", now);
  runtime.Frames(2);
  EXPECT_TRUE(service->pending().empty());
  // Counts the lines that hold the title, so other log output does not disturb the result.
  const auto mentions = std::count_if(logged.begin(), logged.end(), [](const std::string& line) {
    return line.find("Come back") != std::string::npos;
  });
  EXPECT_EQ(mentions, 1);
}

TEST_F(LocalNotificationServiceTest, ADamagedPlanIsDroppedAndTheNextPlanReplacesIt) {
  // In turn: an empty file, cut-off JSON, a number where a list belongs, a list where the object
  // belongs, and a text as id.
  for (const char* damaged :
       {"", "{", "{\"pending\": 3}", "[1, 2]",
        "{\"channels\": [], \"pending\": [{\"id\": \"x\"}], \"nextId\": 1}"}) {
    WriteFileAtomically(File(), damaged);
    LocalNotificationService* service = Make();
    EXPECT_TRUE(service->pending().empty()) << damaged;
    service->Initialize({});
    Scheduled(*service, "fresh", now + hours(1));
    // Reading through another service proves that the fresh plan replaced the damaged file.
    EXPECT_EQ(Make()->pending().size(), 1u) << damaged;
  }
}

// A plan whose numbers cannot be what the service wrote is as damaged as one that is not JSON.
TEST_F(LocalNotificationServiceTest, APlanWithNumbersOutOfRangeIsDropped) {
  const std::string channel =
      R"({"id": "c", "name": "n", "description": "d", "showsBadge": true, "showsLights": false,
          "vibrates": false, "highPriority": false, "style": 1, "privacy": 0,
          "vibrationPattern": [0, 250]})";
  const std::string notification =
      R"({"id": 3, "title": "t", "body": "b", "smallIcon": "s", "largeIcon": "l",
          "fireTime": 1800003600})";
  // Puts a whole plan together from the JSON text of one channel, one notification and the next
  // id, so each case below can spoil a single part.
  const auto plan = [](const std::string& c, const std::string& n, const std::string& nextId) {
    return R"({"channels": [)" + c + R"(], "pending": [)" + n + R"(], "nextId": )" + nextId + "}";
  };
  // Replaces the first occurrence of `from`, which must be present: a failed find gives npos, and
  // replace throws std::out_of_range on it.
  const auto with = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  // The unspoiled plan has to load first; without that, a mistake in the template would make the
  // damaged cases pass for the wrong reason. Its fire time, 1800003600, is one hour after `now`.
  WriteFileAtomically(File(), plan(channel, notification, "4"));
  ASSERT_EQ(Make()->pending().size(), 1u) << "the good plan is read";
  // Each entry changes one value of the good plan. Some are too large for their type, such as
  // 1e300; others fit an int and are still refused, such as the ids 0 and 2147483647 or the
  // privacy 9.
  for (const std::string& damaged : {
           plan(channel, with(notification, "\"id\": 3", "\"id\": 2147483647"), "4"),
           plan(channel, with(notification, "\"id\": 3", "\"id\": 1e300"), "4"),
           plan(channel, with(notification, "\"id\": 3", "\"id\": 0"), "4"),
           plan(channel, notification, "2147483647"),
           plan(channel, notification, "18446744073709551615"),
           plan(channel, with(notification, "1800003600", "9223372036854775807"), "4"),
           plan(channel, with(notification, "1800003600", "-1e300"), "4"),
           plan(with(channel, "[0, 250]", "[1e300]"), notification, "4"),
           plan(with(channel, "[0, 250]", "7"), notification, "4"),
           plan(with(channel, "\"style\": 1", "\"style\": 1e300"), notification, "4"),
           plan(with(channel, "\"privacy\": 0", "\"privacy\": 9"), notification, "4"),
       }) {
    SCOPED_TRACE(damaged);
    WriteFileAtomically(File(), damaged);
    LocalNotificationService* service = Make();
    // One bad value drops the whole plan: a spoiled channel also loses the good notification, and
    // the other way round.
    EXPECT_TRUE(service->pending().empty());
    EXPECT_TRUE(service->channels().empty());
  }
}

TEST_F(LocalNotificationServiceTest, WhatAnInterruptedWriteLeftBesideThePlanIsRemoved) {
  const std::filesystem::path stale = folder.path() / ".notifications.json.tmp.a1B2c3";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // service starts.
  std::ofstream(stale) << "{\"channels\": [";
  // No frame runs, so the clean-up must happen while the service starts.
  Make();
  EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST(DesktopNotificationPresenterTest, TheTextsArePassedAsArgumentsAfterTheOptions) {
  DesktopNotificationPresenter presenter("lastpiece");
  LocalNotification n;
  n.title = "--help";
  n.body = "$(rm -rf ~); `x`";
  // The \"--\" ends the options, so a title such as --help is taken as text. The body stays one
  // element of the list, with its shell characters unchanged.
  EXPECT_EQ(presenter.CommandFor(n),
            (std::vector<std::string>{"notify-send", "--app-name=lastpiece", "--", "--help",
                                      "$(rm -rf ~); `x`"}));
}

}  // namespace
}  // namespace engine
