/*
 * Checks what the manager does once the sign-in question is settled: uploads, resets, achievement
 * claims, and managers that are disabled, made on demand or kept across screens. Most tests begin
 * with SignedIn, raise a channel, let time run and read the service's calls. An upload waits about
 * a second after its request, opens the saved game, and then reads the local file and commits it.
 * Call counts include the two opens of the sign-in sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/screens.h"
#include "engine/log/log.h"
#include "game/progress/cloud_fixture.h"
#include "progress/cloud_data_loader.h"
#include "puzzle/scene_indexes.h"

namespace lastpiece::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

using CloudUploadTest = CloudFixture;

// The delay runs from the first request and is not restarted by later ones. The raises come at 0,
// 0.4 and 0.8 s, and the open is already out at 1.1 s; a restarted delay would not have ended by
// then.
TEST_F(CloudUploadTest, RequestsWithinTheDelayMakeOneUploadOfTheFileAsItIsThen) {
  SignedIn();
  service->QueueOpen(Status::Success, Timing::After(0.3));
  WriteLocal(kSaveName, "first");
  saveToCloud.Raise();
  EXPECT_TRUE(isSaving.Value());
  runtime.Seconds(0.4f);
  saveToCloud.Raise();
  WriteLocal(kSaveName, kLocalFile);
  runtime.Seconds(0.4f);
  saveToCloud.Raise();
  runtime.Seconds(0.3f);  // the open has been asked for, not yet answered
  // Written while the open is pending, and still the version committed. The file is therefore read
  // after the open is answered, not when the upload is requested.
  WriteLocal(kSaveName, kCloudFile);
  runtime.Seconds(0.5f);
  const auto commits = service->CallsOf(Kind::Commit);
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0].name, kSaveName);
  EXPECT_EQ(commits[0].bytes, BytesOf(kCloudFile));
  EXPECT_FALSE(isSaving.Value());
  EXPECT_THAT(posted,
              ElementsAre("Saving to Cloud..", "Game State Size: 39 B", "Game state serialized"));
  // Idle again: the next request uploads.
  saveToCloud.Raise();
  runtime.Seconds(1.5f);
  EXPECT_EQ(service->CallsOf(Kind::Commit).size(), 2u);
}

TEST_F(CloudUploadTest, TheCommitCarriesThePlayedTimeAndTheSaveMoment) {
  SignedIn();
  WriteLocal(kSaveName, kLocalFile);
  // 3725.9 s must arrive as 1 h 2 min 5 s: the fraction is cut off, not rounded up to 6.
  totalPlaytime.SetValue(3600 + 120 + 5.9f);
  const engine::Clock::TimePoint moment = std::chrono::system_clock::now();
  // Freezes the clock, since the commit comes about a second after the raise and a running clock
  // could give a different second from the expected text.
  engine::Clock::SetSource([moment] { return moment; });
  saveToCloud.Raise();
  runtime.Seconds(1.5f);
  const auto commits = service->CallsOf(Kind::Commit);
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0].update.playedTime, 1h + 2min + 5s);
  // Uses the same conversion to local time, so the expectation holds in whatever time zone the
  // test runs.
  const engine::LocalDateTime local = engine::Clock::ToLocal(moment);
  char expected[64];
  std::snprintf(expected, sizeof expected, "Saved game at %04d-%02d-%02d %02d:%02d:%02d",
                local.year, local.month, local.day, local.hour, local.minute, local.second);
  EXPECT_EQ(commits[0].update.description, expected);
}

TEST_F(CloudUploadTest, ARequestWhileSignedOutSendsNothingAndClearsTheIndicator) {
  service->QueueSignIn(false);
  MakeManager();
  runtime.Seconds(2.5f);
  const std::size_t calls = service->calls().size();
  // Set after the manager was made, because creation clears it. The refused request itself has to
  // clear it again, or the saving indicator would stay on.
  isSaving.SetValue(true);  // as the level-completed screen sets it
  saveToCloud.Raise();
  runtime.Seconds(2);
  EXPECT_FALSE(isSaving.Value());
  EXPECT_EQ(service->calls().size(), calls);
}

// A failed step ends the upload with a message and both flags clear, so the next one runs.
TEST_F(CloudUploadTest, AFailedUploadIsPostedAndTheNextRequestUploadsAgain) {
  struct Case {
    const char* label;
    Status open;
    Status commit;
    Timing commitTiming;
    bool localFile;
    const char* message;
  };
  const Case cases[] = {
      {"open fails",
       Status::InternalError,
       Status::Success,
       {},
       true,
       "Error opening Saved Game from cloudInternalError"},
      {"commit fails",
       Status::Success,
       Status::BadInputError,
       {},
       true,
       "Error Saving: BadInputError"},
      {"commit never answers", Status::Success, Status::Success, Timing::Never(), true,
       "Error Saving: TimeoutError"},
      {"no local file", Status::Success, Status::Success, {}, false, "Game state cannot be read: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    runtime.engine().Reset();
    // Removes what the previous case wrote. The empty downloads in SignedIn create no file, so the
    // last case really starts its upload without one.
    std::filesystem::remove(data / kSaveName);
    SignedIn();
    if (c.localFile) WriteLocal(kSaveName, kLocalFile);
    // Queued after SignedIn, whose two downloads would otherwise take this answer.
    service->QueueOpen(c.open);
    // Where the upload ends before its commit, this answer stays queued. It is a plain success in
    // those cases, so the follow-up upload can take it without harm.
    service->QueueCommit(c.commit, c.commitTiming);
    saveToCloud.Raise();
    // Covers the upload delay and the time an unanswered commit needs to turn into TimeoutError.
    runtime.Seconds(12);
    EXPECT_THAT(posted, ::testing::Contains(::testing::StartsWith(c.message)));
    EXPECT_FALSE(isSaving.Value());
    // Counted after the failure, because the list carries over from earlier cases and the check is
    // for exactly one more commit.
    const std::size_t commits = service->CallsOf(Kind::Commit).size();
    WriteLocal(kSaveName, kLocalFile);
    saveToCloud.Raise();
    runtime.Seconds(1.5f);
    EXPECT_EQ(service->CallsOf(Kind::Commit).size(), commits + 1);
  }
}

// A reset acts within half a second, without the upload's delay, and deletes the current saved
// game but not the legacy one.
TEST_F(CloudUploadTest, AResetDeletesTheCurrentSavedGameOnlyWhenSignedInAndIdle) {
  SignedIn();
  deleteSavedGames.Raise();
  runtime.Seconds(0.5f);
  auto deletes = service->CallsOf(Kind::Delete);
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].name, kSaveName);

  service->QueueOpen(Status::Success, Timing::After(2));
  loadFromCloud.Raise();
  runtime.Frame();
  deleteSavedGames.Raise();  // during a download: the cloud copy stays
  // Long enough for the download to finish. The count stays at 1, so a reset during a download is
  // dropped and not carried out later.
  runtime.Seconds(4);
  EXPECT_EQ(service->CallsOf(Kind::Delete).size(), 1u);
}

TEST_F(CloudUploadTest, AClaimReportsAHundredPerCentOrSignsInAgain) {
  service->QueueSignIn(false);
  PlayCloudDataManager* manager = MakeManager();
  runtime.Seconds(2.5f);
  std::vector<bool> answers;
  // Signed out, the claim is answered with false inside the call, and a new sign-in starts without
  // the two-second wait of a fresh manager.
  manager->UnlockAchievement("beginner", 100.0f, [&](bool ok) { answers.push_back(ok); });
  EXPECT_THAT(answers, ElementsAre(false));  // at once
  runtime.Seconds(1);
  EXPECT_EQ(service->CallsOf(Kind::SignIn).size(), 2u);
  EXPECT_TRUE(manager->isAuthenticated());
  runtime.Seconds(1);  // the download sequence that follows
  EXPECT_EQ(service->CallsOf(Kind::Open).size(), 2u);

  // The same claim has to be made again: the refused one was not kept for after the sign-in, as
  // the single report below confirms.
  manager->UnlockAchievement("beginner", 100.0f, [&](bool ok) { answers.push_back(ok); });
  runtime.Frame();
  EXPECT_THAT(answers, ElementsAre(false, true));
  const auto reports = service->CallsOf(Kind::Report);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].name, "beginner");
  EXPECT_EQ(reports[0].percent, 100.0);
}

// Switched off, the manager waits for a claim to sign in; from then on it serves the channels
// as one switched on does.
TEST_F(CloudUploadTest, ADisabledManagerSignedInByAClaimUploadsDownloadsAndResets) {
  // Guards the next check, which would mean nothing if the flag were already false.
  ASSERT_TRUE(isSaving.Value());
  PlayCloudDataManager* manager = MakeManager(false);
  EXPECT_FALSE(isSaving.Value());  // cleared at creation, switched on or not
  runtime.Seconds(3);
  EXPECT_TRUE(service->calls().empty());
  // The claim is made without a callback; its purpose here is to start the sign-in.
  manager->UnlockAchievement("beginner", 100.0f, {});
  runtime.Seconds(1);
  ASSERT_TRUE(manager->isAuthenticated());
  EXPECT_EQ(service->CallsOf(Kind::Open).size(), 2u);

  WriteLocal(kSaveName, kLocalFile);
  saveToCloud.Raise();
  runtime.Seconds(1.5f);
  EXPECT_EQ(service->CallsOf(Kind::Commit).size(), 1u);
  loadFromCloud.Raise();
  runtime.Seconds(1);
  // 2 from the sign-in sequence + 1 from the upload + 2 from this download = 5.
  EXPECT_EQ(service->CallsOf(Kind::Open).size(), 5u);  // the upload's, then both copies
  deleteSavedGames.Raise();
  runtime.Seconds(0.5f);
  EXPECT_EQ(service->CallsOf(Kind::Delete).size(), 1u);
}

TEST_F(CloudUploadTest, AManagerMadeOnDemandNeitherSignsInNorUploads) {
  std::vector<std::string> warnings;
  // The sink holds a reference to the local vector, so the previous one is put back right after
  // the call that should warn.
  const engine::Log::Sink previous =
      engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
      });
  // No manager exists yet, so this call makes one. None of the fixture's channels are wired to it,
  // which is why the requests below are direct calls.
  PlayCloudDataManager* manager = PlayCloudDataManager::Instance();
  engine::Log::SetSink(previous);
  EXPECT_THAT(warnings, ElementsAre(::testing::HasSubstr("neither signs in nor uploads")));
  runtime.Seconds(3);
  manager->SaveToCloud();
  manager->LoadFromCloud();
  runtime.Seconds(2);
  EXPECT_TRUE(service->calls().empty());
}

TEST_F(CloudUploadTest, TheLoaderAsksForADownloadWhenItsScreenStarts) {
  SignedIn();
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<CloudDataLoader>();
  // The loader is active from the start, but it raises the channel later than AddComponent, so
  // setting the field before the next frame is early enough.
  loader->_loadFromCloud = &loadFromCloud;
  runtime.Seconds(0.5f);
  // Two opens from SignedIn and two from the download the loader asked for.
  EXPECT_EQ(service->CallsOf(Kind::Open).size(), 4u);
}

TEST_F(CloudUploadTest, AKeptManagerGoesOnUploadingOnTheNextScreen) {
  auto& screens = engine::ScreenManager::Get();
  // The manager is built by the scene, so it belongs to the screen that is left below. Without the
  // second true it would go with that screen and the later raise would find no listener.
  RegisterScene(SceneIndexes::MANAGER, [this] { MakeManager(true, true); });
  RegisterScene(SceneIndexes::START_SCREEN, [] {});
  runtime.Seconds(2.5f);
  screens.LoadScreen(SceneIndex(SceneIndexes::START_SCREEN));
  // Lets the screen change take place before the upload is requested.
  runtime.Frames(2);
  WriteLocal(kSaveName, kLocalFile);
  saveToCloud.Raise();
  runtime.Seconds(1.5f);
  EXPECT_EQ(service->CallsOf(Kind::Commit).size(), 1u);
}

}  // namespace
}  // namespace lastpiece::testing
