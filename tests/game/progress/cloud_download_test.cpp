/*
 * Checks what happens between signing in and the raise that lets the game load its data. A test
 * queues the service's answers, makes a manager and lets time run; the manager signs in after
 * about two seconds, then asks for the legacy copy (SaveFile.sav) and after it the current one
 * (SaveFile.es3), so queued reads are taken in that order. Results are read from the posted
 * messages, the counted raises, the files in the data folder and the service's list of calls. A
 * read with no queued answer succeeds with no bytes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/progress/cloud_fixture.h"

namespace lastpiece::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using CloudDownloadTest = CloudFixture;

// The answer is queued before the manager exists because sign-in starts by itself. At 1.9 s the
// service has not been called yet; by 2.2 s the refusal is posted and the game has had its one
// load raise without any saved game being opened.
TEST_F(CloudDownloadTest, AFailedSignInLoadsTheLocalDataOnly) {
  service->QueueSignIn(false);
  MakeManager();
  runtime.Seconds(1.9f);
  EXPECT_TRUE(service->calls().empty());
  runtime.Seconds(0.3f);
  EXPECT_THAT(posted, ElementsAre("Login Failed"));
  EXPECT_EQ(loadGameDataRaises, 1);
  EXPECT_TRUE(isLoggingInAtLoad);  // the load runs inside the answer, before the flag clears
  EXPECT_FALSE(isLoggingIn.Value());
  EXPECT_FALSE(loadingSave.Value());
  EXPECT_TRUE(service->CallsOf(Kind::Open).empty());
}

// An empty copy is a successful download with nothing to take, so the local file must stay and no
// upload follows. hasLoaded is raised once for each copy and once more at the end, hence 2 and
// later 3.
TEST_F(CloudDownloadTest, TwoEmptyCopiesLeaveTheLocalFileAndReloadEverything) {
  WriteLocal(kSaveName, kLocalFile);
  // The achievements manager keeps its flag set for a while after the reload request.
  loadAchievementStates.AddListener([this] { loadingAchievementStates.SetValue(true); });
  std::vector<bool> loadingChanges;
  // Records the changes instead of sampling the value, so a brief fall to false between the two
  // downloads would show up as extra entries.
  loadingSave.AddChangeListener([&](const bool& loading) { loadingChanges.push_back(loading); });
  MakeManager();
  runtime.Seconds(3);
  // Set once across both downloads: the intro never sees a gap between them.
  EXPECT_THAT(loadingChanges, ElementsAre(true, false));
  // One message for the sign-in and three for each copy. An ASSERT, because the indexing below
  // needs all seven entries.
  ASSERT_EQ(posted.size(), 7u);
  EXPECT_EQ(posted[0], "Login Success");
  EXPECT_EQ(posted[1], "Loading old game progress from the cloud.");
  EXPECT_THAT(posted[2], StartsWith("Successfully opened file: SaveFile.sav\nLast Modified "
                                    "Timestamp: "));
  EXPECT_THAT(posted[2], HasSubstr("\nTotal Time Played: 00:00:00"));
  EXPECT_EQ(posted[3], "No Data saved to the cloud");
  EXPECT_EQ(posted[4], "Loading new game progress from the cloud.");
  EXPECT_THAT(posted[5], StartsWith("Successfully opened file: SaveFile.es3\n"));
  EXPECT_EQ(posted[6], "No Data saved to the cloud");
  EXPECT_EQ(achievementLoads, 1);
  EXPECT_EQ(loadGameDataRaises, 0);  // still waiting for the achievements
  EXPECT_EQ(hasLoadedRaises, 2);
  // The test plays the achievements manager's part here. Once the flag falls, a single frame is
  // enough for the sequence to finish.
  loadingAchievementStates.SetValue(false);
  runtime.Frame();
  EXPECT_EQ(loadGameDataRaises, 1);
  EXPECT_EQ(hasLoadedRaises, 3);
  EXPECT_EQ(ReadLocal(kSaveName), kLocalFile);
  EXPECT_FALSE(isLoggingIn.Value());
  EXPECT_FALSE(loadingSave.Value());
  EXPECT_EQ(uploadRequests, 0);
}

TEST_F(CloudDownloadTest, ACurrentCopyReplacesTheLocalFileByteForByte) {
  WriteLocal(kSaveName, kLocalFile);
  WriteLocal(kOldName, "older build's file");
  // The legacy step takes this empty answer. Without it that step would receive kCloudFile and the
  // test would follow the takeover path instead.
  service->QueueRead(Status::Success, {});
  service->QueueRead(Status::Success, BytesOf(kCloudFile));
  MakeManager();
  runtime.Seconds(3);
  EXPECT_EQ(ReadLocal(kSaveName), kCloudFile);
  // Taking the current copy also removes the local file with the old name. Nothing is uploaded, as
  // the cloud already holds these bytes under the current name.
  EXPECT_FALSE(std::filesystem::exists(data / kOldName));
  EXPECT_THAT(std::vector<std::string>(posted.end() - 3, posted.end()),
              ElementsAre(StartsWith("Successfully opened file: SaveFile.es3"),
                          "Cloud data size: 39 B", "Cloud data successfully loaded"));
  EXPECT_EQ(uploadRequests, 0);
  EXPECT_EQ(loadGameDataRaises, 1);
}

TEST_F(CloudDownloadTest, ALegacyCopyIsTakenOverDeletedAndUploadedAsTheCurrentOne) {
  WriteLocal(kSaveName, kLocalFile);
  WriteLocal(kOldName, "older build's file");
  // With just one read queued, the current copy answers empty and leaves in place the file that
  // was taken over a moment before.
  service->QueueRead(Status::Success, BytesOf(kCloudFile));
  MakeManager();
  runtime.Seconds(2.5f);
  EXPECT_EQ(ReadLocal(kSaveName), kCloudFile);
  EXPECT_FALSE(std::filesystem::exists(data / kOldName));
  EXPECT_THAT(posted,
              ::testing::IsSupersetOf({"Cloud data successfully loaded", "Old data deleted."}));
  // The request has been raised by now, but the upload waits out its delay; the next two seconds
  // cover it.
  EXPECT_EQ(uploadRequests, 1);
  runtime.Seconds(2);
  // The legacy saved game was opened again and deleted; the upload went to the current one.
  const auto deletes = service->CallsOf(Kind::Delete);
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].name, kOldName);
  const auto commits = service->CallsOf(Kind::Commit);
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0].name, kSaveName);
  // The upload reads the local file the legacy copy has replaced, so the same bytes end up under
  // the new name.
  EXPECT_EQ(commits[0].bytes, BytesOf(kCloudFile));
}

// What each failing step posts; the local file stays and the sequence goes on to its end.
TEST_F(CloudDownloadTest, FailuresAndTimeOutsArePostedAndTheSequenceGoesOn) {
  struct Case {
    const char* label;
    Status openStatus;
    Timing openTiming;
    Status readStatus;
    Timing readTiming;
    const char* message;
    // An open that fails or times out gives no raise, while an opened copy gives one even when its
    // read fails.
    int hasLoaded;  // raises of the legacy step
  };
  const Case cases[] = {
      {"open fails",
       Status::InternalError,
       {},
       Status::Success,
       {},
       "Error opening Saved Game from cloud: InternalError",
       0},
      {"open never answers",
       Status::Success,
       Timing::Never(),
       Status::Success,
       {},
       "Error opening Saved Game from cloud: TimeoutError",
       0},
      {"read fails",
       Status::Success,
       {},
       Status::AuthenticationError,
       {},
       "Error Saving: AuthenticationError",
       1},
      {"read too late",
       Status::Success,
       {},
       Status::Success,
       Timing::After(30),
       "Error Saving: TimeoutError",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Ends the manager of the case before, which hears the same channels. Messages, counters and
    // files outlive it and are set back by hand.
    runtime.engine().Reset();
    posted.clear();
    hasLoadedRaises = loadGameDataRaises = 0;
    WriteLocal(kSaveName, kLocalFile);
    service->QueueOpen(c.openStatus, c.openTiming);
    // A read answer is queued only if the legacy open will succeed. Otherwise it would stay in the
    // queue, the current copy's read would take it, and kCloudFile would replace the local file.
    if (c.openStatus == Status::Success && !c.openTiming.never) {
      service->QueueRead(c.readStatus, BytesOf(kCloudFile), c.readTiming);
    }
    MakeManager();
    runtime.Seconds(2.1f);
    EXPECT_TRUE(loadingSave.Value());
    // Long enough for a step that is unanswered, or answered after 30 s, to end in TimeoutError
    // and for the current copy to follow.
    runtime.Seconds(11);
    ASSERT_GE(posted.size(), 3u);
    // Then the current copy's three messages.
    EXPECT_EQ(posted[posted.size() - 4], c.message);
    EXPECT_EQ(ReadLocal(kSaveName), kLocalFile);
    // The added 2 are the current copy's raise and the final one: 0 + 2 when the legacy open
    // fails, 1 + 2 when its read does.
    EXPECT_EQ(hasLoadedRaises, c.hasLoaded + 2);
    EXPECT_EQ(loadGameDataRaises, 1);
    EXPECT_FALSE(loadingSave.Value());
  }
}

// Copies the store cannot take are refused with a message; nothing local changes and a refused
// legacy copy is neither deleted nor uploaded.
TEST_F(CloudDownloadTest, CopiesTheStoreCannotTakeAreRefused) {
  struct Case {
    const char* label;
    Bytes bytes;
    const char* message;
  };
  // Ten bytes over 1 MiB, and cut off inside a string, so it could not be parsed either. The
  // expected message shows that the size is checked first.
  Bytes tooLarge = BytesOf(R"({"big": {"type": "string", "value": ")");
  tooLarge.resize(1024 * 1024 + 10, 'x');
  const Case cases[] = {
      {"not a save file", BytesOf("garbage \x01\x02"),
       "Cloud data refused: the save store cannot read it"},
      {"a damaged entry", BytesOf(R"({"locale": {"value": 2}})"),
       "Cloud data refused: the save store cannot read it"},
      {"a failed checksum",
       BytesOf(R"({"$checksum":")" + std::string(64, '0') +
               R"(","locale": {"type": "int", "value": 2}})"),
       "Cloud data refused: the save store cannot read it (save file (raw bytes) is damaged: its "
       "checksum does not match"},
      {"larger than 1 MiB", tooLarge, "Cloud data refused: 1 MB is more than 1 MiB"},
  };
  for (const bool legacy : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) + (legacy ? " (legacy)" : " (current)"));
      runtime.engine().Reset();
      posted.clear();
      uploadRequests = 0;
      WriteLocal(kSaveName, kLocalFile);
      WriteLocal(kOldName, "older build's file");
      // For the current copy an empty legacy read goes first. In the legacy round the bad bytes
      // are the first read and the current copy answers empty.
      if (!legacy) service->QueueRead(Status::Success, {});
      service->QueueRead(Status::Success, c.bytes);
      // The service keeps its call list across the cases, so the search for deletes starts at this
      // case's first call.
      const std::size_t before = service->calls().size();
      MakeManager();
      runtime.Seconds(4);
      EXPECT_THAT(posted, ::testing::Contains(StartsWith(c.message)));
      EXPECT_THAT(posted, ::testing::Not(::testing::Contains("Cloud data successfully loaded")));
      EXPECT_EQ(ReadLocal(kSaveName), kLocalFile);
      EXPECT_EQ(ReadLocal(kOldName), "older build's file");
      EXPECT_EQ(uploadRequests, 0);
      for (std::size_t i = before; i < service->calls().size(); ++i) {
        EXPECT_NE(service->calls()[i].kind, Kind::Delete);
      }
    }
  }
}

TEST_F(CloudDownloadTest, AFailedWriteKeepsTheLocalFiles) {
  WriteLocal(kSaveName, kLocalFile);
  WriteLocal(kOldName, "older build's file");
  service->QueueRead(Status::Success, {});
  // A well-formed save file of a little over 4000 bytes: it passes the checks on content and size
  // and fails only when written under the limit of 1000.
  Bytes larger =
      BytesOf(R"({"note": {"type": "string", "value": ")" + std::string(4000, 'n') + R"("}})");
  service->QueueRead(Status::Success, larger);
  MakeManager();
  {
    // The limit covers just the download and ends with this block. The write must fail without
    // leaving a partial local file, and the old file may go only after a write that succeeded.
    engine::storage_testing::FileSizeLimit limit(1000);
    runtime.Seconds(3);
  }
  EXPECT_THAT(posted, ::testing::Contains(StartsWith("Cloud data could not be written")));
  EXPECT_EQ(ReadLocal(kSaveName), kLocalFile);
  EXPECT_EQ(ReadLocal(kOldName), "older build's file");
}

TEST_F(CloudDownloadTest, LoadFromCloudRunsAgainOnlyWhenSignedInAndIdle) {
  service->QueueSignIn(false);
  MakeManager();
  runtime.Seconds(2.5f);
  loadFromCloud.Raise();
  runtime.Seconds(1);
  EXPECT_TRUE(service->CallsOf(Kind::Open).empty());  // signed out

  // A second manager, whose sign-in succeeds. The raise counter is cleared because the failed
  // sign-in has already added one.
  runtime.engine().Reset();
  loadGameDataRaises = 0;
  MakeManager();
  runtime.Seconds(2.5f);
  ASSERT_EQ(service->CallsOf(Kind::Open).size(), 2u);
  // Holds the next open for a second, so the download is still running when the second raise comes
  // a frame later.
  service->QueueOpen(Status::Success, Timing::After(1));
  loadFromCloud.Raise();
  runtime.Frame();
  loadFromCloud.Raise();  // a download runs: ignored
  runtime.Seconds(3);
  // Two opens from the sign-in sequence and two from the accepted request; a second accepted
  // request would have made six.
  EXPECT_EQ(service->CallsOf(Kind::Open).size(), 4u);
  EXPECT_EQ(loadGameDataRaises, 2);
}

// Five seconds is well past the point where an enabled manager signs in. An upload request does
// not start a sign-in either.
TEST_F(CloudDownloadTest, ADisabledManagerNeverSignsInByItself) {
  MakeManager(false);
  runtime.Seconds(5);
  EXPECT_TRUE(service->calls().empty());
  saveToCloud.Raise();
  runtime.Seconds(2);
  EXPECT_TRUE(service->calls().empty());
}

}  // namespace
}  // namespace lastpiece::testing
