/*
 * Scripts a game service's replies and steps frames of 0.1 s to check when callbacks run, what
 * they receive and how often. A reply is queued per kind of call, with a delay or set never to
 * come; the callback then runs inside a later Frame(), with the queued result or, after 10 s, a
 * time-out result. A call without a queued reply is answered by default in the next frame. The
 * last case covers the service used when none is installed.
 */
#include "engine/gameservice/game_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gameservice/scripted_game_service.h"
#include "engine/headless/headless_runtime.h"

namespace engine {
namespace {

using Status = SavedGameRequestStatus;
using Timing = ScriptedGameService::Timing;

// A scripted service installed as the current one, on a 10 s time-out.
class GameServiceTest : public ::testing::Test {
 protected:
  // Install takes ownership, so the raw pointer is kept first for use by the cases. The default
  // member initialisers have run before this body, so service isn't set back to null.
  GameServiceTest() {
    auto owned = std::make_unique<ScriptedGameService>(10.0);
    service = owned.get();
    service->SetLoggingEnabled(false);
    GameService::Install(std::move(owned));
  }
  // The body runs before the members are destroyed, so the service is taken out while the runtime
  // still exists.
  ~GameServiceTest() override { GameService::Install(nullptr); }

  HeadlessRuntime runtime{0.1f};
  ScriptedGameService* service = nullptr;
};

TEST_F(GameServiceTest, AnAnswerComesInALaterFrameNeverDuringTheCall) {
  std::optional<bool> signedIn;
  service->QueueSignIn(true);
  service->Authenticate([&](bool ok) { signedIn = ok; });
  EXPECT_FALSE(signedIn);
  EXPECT_FALSE(service->IsAuthenticated());
  runtime.Frame();
  EXPECT_EQ(signedIn, true);
  EXPECT_TRUE(service->IsAuthenticated());
  EXPECT_EQ(service->PendingCalls(), 0u);
}

TEST_F(GameServiceTest, AnswersComeAfterTheirDelayInTheOrderAsked) {
  std::vector<std::string> order;
  // Queued replies are used up in call order: the first goes to "slow", the second to "quick". The
  // delay then decides who is answered first, so the later call overtakes the earlier one.
  service->QueueOpen(Status::Success, Timing::After(0.5));
  service->QueueOpen(Status::InternalError, Timing::After(0.25));
  service->OpenWithAutomaticConflictResolution(
      "slow", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseMostRecentlySaved,
      [&](Status s, SavedGameMetadata m) {
        order.push_back(m.filename + " " + std::string(StatusName(s)));
      });
  service->OpenWithAutomaticConflictResolution(
      "quick", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseMostRecentlySaved,
      [&](Status s, SavedGameMetadata m) {
        order.push_back(m.filename + " " + std::string(StatusName(s)));
      });
  runtime.Frames(2);  // 0.2 s
  EXPECT_TRUE(order.empty());
  runtime.Frames(1);  // 0.3 s
  // The 0.25 s delay is over by the third 0.1 s frame, the 0.5 s one by the sixth. The file name
  // is passed on with a failure too.
  EXPECT_EQ(order, (std::vector<std::string>{"quick InternalError"}));
  runtime.Frames(3);  // 0.6 s
  EXPECT_EQ(order, (std::vector<std::string>{"quick InternalError", "slow Success"}));
}

// Every kind of call ends with its time-out result when the answer never comes (or would come
// after the time-out), exactly once.
TEST_F(GameServiceTest, EveryCallEndsWithItsTimeOutResult) {
  int answers = 0;
  std::optional<bool> signedIn, reported;
  std::optional<std::vector<ServiceAchievement>> list;
  std::optional<Status> opened, read, committed;
  // Three kinds of lateness are mixed: no reply at all, one due at 11 s, and a read due at exactly
  // 10 s, which counts as timed out as well.
  service->QueueSignIn(true, Timing::Never());
  service->QueueReport(true, Timing::After(11));
  service->QueueAchievements({{"a", true}}, Timing::Never());
  service->QueueOpen(Status::Success, Timing::Never());
  service->QueueRead(Status::Success, {1, 2}, Timing::After(10));
  service->QueueCommit(Status::Success, Timing::Never());
  // The comma expression stores the result and counts the callback, so a repeated callback would
  // show up in answers.
  service->Authenticate([&](bool ok) { signedIn = ok, ++answers; });
  service->ReportProgress("a", 100, [&](bool ok) { reported = ok, ++answers; });
  service->LoadAchievements([&](std::vector<ServiceAchievement> l) { list = l, ++answers; });
  const auto strategy = ConflictResolutionStrategy::UseMostRecentlySaved;
  service->OpenWithAutomaticConflictResolution("g", DataSource::ReadCacheOrNetwork, strategy,
                                               [&](Status s, SavedGameMetadata m) {
                                                 EXPECT_EQ(m.filename, "g");
                                                 opened = s, ++answers;
                                               });
  SavedGameMetadata metadata;
  metadata.filename = "g";
  service->ReadBinaryData(metadata, [&](Status s, SavedGameBytes b) {
    // The queued bytes {1, 2} must not come through with a time-out.
    EXPECT_TRUE(b.empty());
    read = s, ++answers;
  });
  service->CommitUpdate(metadata, {}, {7},
                        [&](Status s, SavedGameMetadata) { committed = s, ++answers; });
  runtime.Seconds(9.9f);
  EXPECT_EQ(answers, 0);
  runtime.Seconds(0.2f);
  EXPECT_EQ(answers, 6);
  EXPECT_EQ(signedIn, false);
  EXPECT_FALSE(service->IsAuthenticated());
  EXPECT_EQ(reported, false);
  EXPECT_EQ(list, std::vector<ServiceAchievement>{});
  EXPECT_EQ(opened, Status::TimeoutError);
  EXPECT_EQ(read, Status::TimeoutError);
  EXPECT_EQ(committed, Status::TimeoutError);
  // This runs past the 11 s at which the progress report was due, so a late reply would raise the
  // count.
  runtime.Seconds(5);
  EXPECT_EQ(answers, 6);
  EXPECT_EQ(service->PendingCalls(), 0u);
}

TEST_F(GameServiceTest, ACallMadeInsideAnAnswerWaitsForTheNextFrame) {
  int reads = 0;
  service->OpenWithAutomaticConflictResolution(
      "g", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseMostRecentlySaved,
      [&](Status, SavedGameMetadata m) {
        // This call is made while the first frame hands out its replies, so it isn't served in the
        // same pass.
        service->ReadBinaryData(m, [&](Status, SavedGameBytes) { ++reads; });
      });
  runtime.Frame();
  EXPECT_EQ(reads, 0);
  runtime.Frame();
  EXPECT_EQ(reads, 1);
}

TEST_F(GameServiceTest, TheCallLogKeepsWhatEachCallPassed) {
  SavedGameMetadata metadata;
  metadata.filename = "current";
  SavedGameMetadataUpdate update;
  update.playedTime = std::chrono::minutes(3);
  update.description = "Saved game at now";
  service->CommitUpdate(metadata, update, {4, 5, 6}, {});
  service->ReportProgress("beginner", 100.0, {});
  service->Delete(metadata);
  // Calls are logged when made: no frame has run, and the empty callbacks don't matter.
  ASSERT_EQ(service->calls().size(), 3u);
  const auto commits = service->CallsOf(ScriptedGameService::CallKind::Commit);
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0].name, "current");
  EXPECT_EQ(commits[0].bytes, (SavedGameBytes{4, 5, 6}));
  EXPECT_EQ(commits[0].update.playedTime, std::chrono::minutes(3));
  EXPECT_EQ(commits[0].update.description, "Saved game at now");
  EXPECT_EQ(service->calls()[1].name, "beginner");
  EXPECT_EQ(service->calls()[1].percent, 100.0);
  EXPECT_EQ(service->calls()[2].kind, ScriptedGameService::CallKind::Delete);
}

TEST_F(GameServiceTest, AnEngineResetDropsTheAnswersOwed) {
  int answers = 0;
  service->Authenticate([&](bool) { ++answers; });
  runtime.engine().Reset();
  EXPECT_EQ(service->PendingCalls(), 0u);
  // A call after the reset is answered as usual, so the single answer comes from this one.
  service->Authenticate([&](bool) { ++answers; });
  runtime.Frame();
  EXPECT_EQ(answers, 1);
}

TEST(OfflineGameServiceTest, SignInFailsAndEverythingElseFailsAsSignedOut) {
  HeadlessRuntime runtime;
  // Even without an installed service, Current() gives one that calls back: false for the sign-in,
  // AuthenticationError for the open.
  GameService::Install(nullptr);
  GameService& offline = GameService::Current();
  offline.SetLoggingEnabled(false);
  std::optional<bool> signedIn;
  std::optional<Status> opened;
  offline.Authenticate([&](bool ok) { signedIn = ok; });
  offline.OpenWithAutomaticConflictResolution("g", DataSource::ReadCacheOrNetwork,
                                              ConflictResolutionStrategy::UseMostRecentlySaved,
                                              [&](Status s, SavedGameMetadata) { opened = s; });
  runtime.Frame();
  EXPECT_EQ(signedIn, false);
  EXPECT_EQ(opened, Status::AuthenticationError);
}

}  // namespace
}  // namespace engine
