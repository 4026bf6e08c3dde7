/*
 * Runs the folder-backed game service through sign-in, open, read, commit, delete and
 * achievements, and looks at the files it leaves. The fixture's helpers turn a callback into a
 * plain return value by making the call, running one frame and unpacking the result. A typical
 * path is Service, SignIn, Open for the metadata, then Commit or Read with that metadata. Sign-in
 * has to come first, and the clock source is replaced wherever the modified time matters.
 */
#include "engine/gameservice/local_game_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/headless/headless_runtime.h"
#include "engine/platform/clock.h"
#include "engine/platform/data_folder.h"
#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Status = SavedGameRequestStatus;
using storage_testing::TempFolder;
constexpr auto kRecent = ConflictResolutionStrategy::UseMostRecentlySaved;

std::size_t FilesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    count += entry.is_regular_file();
  return count;
}

// Drives a local service in a temporary folder call by call, each answered in the next frame.
class LocalGameServiceTest : public ::testing::Test {
 protected:
  ~LocalGameServiceTest() override {
    // The service is taken out before the runtime and the folder, which are destroyed after this
    // body. The clock source is shared beyond this object, so it's reset for the next case.
    GameService::Install(nullptr);
    Clock::SetSource({});
  }

  LocalGameService& Service(std::filesystem::path folder) {
    // The installed service is owned elsewhere, so the returned reference shouldn't be used once
    // another Service() call has replaced it. The new object has to sign in again, even on the
    // same folder.
    auto owned = std::make_unique<LocalGameService>(std::move(folder));
    LocalGameService* service = owned.get();
    service->SetLoggingEnabled(false);
    GameService::Install(std::move(owned));
    return *service;
  }
  bool SignIn(GameService& service) {
    std::optional<bool> result;
    service.Authenticate([&](bool ok) { result = ok; });
    // A single frame has to bring the answer. If it doesn't, value() throws and the case fails
    // here; the other helpers rely on the same rule.
    runtime.Frame();
    return result.value();
  }
  std::pair<Status, SavedGameMetadata> Open(GameService& service, const std::string& name,
                                            ConflictResolutionStrategy strategy = kRecent) {
    std::optional<std::pair<Status, SavedGameMetadata>> result;
    service.OpenWithAutomaticConflictResolution(
        name, DataSource::ReadCacheOrNetwork, strategy,
        [&](Status s, SavedGameMetadata m) { result.emplace(s, std::move(m)); });
    runtime.Frame();
    return result.value();
  }
  std::pair<Status, SavedGameBytes> Read(GameService& service, const SavedGameMetadata& m) {
    std::optional<std::pair<Status, SavedGameBytes>> result;
    service.ReadBinaryData(m, [&](Status s, SavedGameBytes b) { result.emplace(s, std::move(b)); });
    runtime.Frame();
    return result.value();
  }
  std::pair<Status, SavedGameMetadata> Commit(GameService& service, const SavedGameMetadata& m,
                                              SavedGameBytes bytes,
                                              SavedGameMetadataUpdate update = {}) {
    std::optional<std::pair<Status, SavedGameMetadata>> result;
    service.CommitUpdate(m, update, std::move(bytes),
                         [&](Status s, SavedGameMetadata c) { result.emplace(s, std::move(c)); });
    runtime.Frame();
    return result.value();
  }
  // Signs in, opens, then commits the bytes with the played time, at the given moment.
  void Save(GameService& service, const std::string& name, SavedGameBytes bytes,
            std::chrono::milliseconds played, Clock::TimePoint at) {
    // A failed ASSERT leaves only this function, not the case that called it, which is why callers
    // follow up with ASSERT_FALSE(HasFailure()).
    ASSERT_TRUE(SignIn(service));
    // The clock must be set before the commit, which takes the modified time from it. It stays set
    // afterwards.
    Clock::SetSource([at] { return at; });
    SavedGameMetadataUpdate update;
    update.playedTime = played;
    ASSERT_EQ(Commit(service, Open(service, name).second, std::move(bytes), update).first,
              Status::Success);
  }

  HeadlessRuntime runtime;
  TempFolder temp;
};

TEST_F(LocalGameServiceTest, SignInNeedsAFolderThatCanBeMade) {
  EXPECT_FALSE(SignIn(Service({})));
  storage_testing::WriteText(temp / "file", "not a folder");
  EXPECT_FALSE(SignIn(Service(temp / "file" / "below")));
  EXPECT_TRUE(SignIn(Service(temp / "games")));
  EXPECT_TRUE(std::filesystem::is_directory(temp / "games"));
}

TEST_F(LocalGameServiceTest, EveryCallFailsAsSignedOutBeforeSignIn) {
  LocalGameService& service = Service(temp.path());
  EXPECT_EQ(Open(service, "current").first, Status::AuthenticationError);
  SavedGameMetadata metadata;
  metadata.filename = "current";
  EXPECT_EQ(Read(service, metadata).first, Status::AuthenticationError);
  EXPECT_EQ(Commit(service, metadata, {1}).first, Status::AuthenticationError);
}

TEST_F(LocalGameServiceTest, ACommittedSavedGameReadsBackWithItsMetadata) {
  LocalGameService& service = Service(temp.path());
  ASSERT_TRUE(SignIn(service));
  const auto [status, fresh] = Open(service, "current");
  ASSERT_EQ(status, Status::Success);
  EXPECT_EQ(fresh.filename, "current");
  // A name that has no copy yet opens with success and reads as empty, so a first start isn't an
  // error.
  EXPECT_EQ(Read(service, fresh), (std::pair{Status::Success, SavedGameBytes{}}));

  // The 123 ms would be lost if the time were stored in whole seconds.
  const Clock::TimePoint at{1'700'000'000'123ms};
  Clock::SetSource([at] { return at; });
  SavedGameMetadataUpdate update;
  update.playedTime = 1h + 2min + 5s;
  update.description = "Saved game at noon";
  // A copy's file has a text header that ends in a newline, followed by the bytes. Braces, a zero
  // and a newline in the data check that the header's end isn't mistaken and nothing is cut off.
  const SavedGameBytes bytes{'{', '}', 0, 255, '\n', 7};
  ASSERT_EQ(Commit(service, fresh, bytes, update).first, Status::Success);

  const auto [again, opened] = Open(service, "current");
  ASSERT_EQ(again, Status::Success);
  EXPECT_EQ(opened.lastModifiedTimestamp, at);
  EXPECT_EQ(opened.totalTimePlayed, 1h + 2min + 5s);
  EXPECT_EQ(opened.description, "Saved game at noon");
  EXPECT_EQ(Read(service, opened), (std::pair{Status::Success, bytes}));
  // One copy is left: the commit removed the one it replaced.
  EXPECT_EQ(FilesIn(temp / "current"), 1u);
}

// Two players (two processes) opened the same copy and both committed: the next open keeps one
// by the strategy and removes the other.
TEST_F(LocalGameServiceTest, TheConflictRuleKeepsOneCopyAtOpen) {
  struct Case {
    ConflictResolutionStrategy strategy;
    SavedGameBytes kept;
  };
  for (const Case& c :
       {Case{kRecent, {2}}, Case{ConflictResolutionStrategy::UseLongestPlaytime, {1}}}) {
    TempFolder folder;
    LocalGameService& service = Service(folder.path());
    ASSERT_TRUE(SignIn(service));
    // Both commits start from this base, opened before any copy existed. Neither replaces the
    // other's copy, so two files remain until the next open.
    const SavedGameMetadata base = Open(service, "current").second;
    SavedGameMetadataUpdate longer, shorter;
    longer.playedTime = 90min;
    shorter.playedTime = 10min;
    // The first copy is older but has 90 minutes played, the second is newer with 10, so the
    // strategies must pick different ones: {2} by modified time, {1} by play time.
    Clock::SetSource([] { return Clock::TimePoint{1'000'000s}; });
    ASSERT_EQ(Commit(service, base, {1}, longer).first, Status::Success);
    Clock::SetSource([] { return Clock::TimePoint{2'000'000s}; });
    ASSERT_EQ(Commit(service, base, {2}, shorter).first, Status::Success);
    ASSERT_EQ(FilesIn(folder / "current"), 2u);

    const SavedGameMetadata opened = Open(service, "current", c.strategy).second;
    EXPECT_EQ(Read(service, opened).second, c.kept);
    EXPECT_EQ(FilesIn(folder / "current"), 1u);
  }
}

TEST_F(LocalGameServiceTest, AnotherProcessSeesTheSameSavedGames) {
  Save(Service(temp.path()), "current", {9, 8}, 1min, Clock::TimePoint{5s});
  ASSERT_FALSE(HasFailure());
  // A new object has nothing in memory from the first, so what it reads must come from the folder.
  LocalGameService& second = Service(temp.path());
  ASSERT_TRUE(SignIn(second));
  EXPECT_EQ(Read(second, Open(second, "current").second).second, (SavedGameBytes{9, 8}));
}

TEST_F(LocalGameServiceTest, NamesThatLeaveTheFolderAreBadInput) {
  LocalGameService& service = Service(temp / "games");
  ASSERT_TRUE(SignIn(service));
  // These names are empty, start with a dot, or contain a separator; "../outside" would land
  // beside "games", where the last check looks for strays.
  for (const std::string name : {"", ".", "..", "../outside", "a/b", ".hidden"}) {
    EXPECT_EQ(Open(service, name).first, Status::BadInputError) << name;
    SavedGameMetadata metadata;
    metadata.filename = name;
    EXPECT_EQ(Commit(service, metadata, {1}).first, Status::BadInputError) << name;
  }
  SavedGameMetadata escaping;
  escaping.filename = "current";
  // The version takes part in the file path too, so a good name with a bad version is refused as
  // well.
  escaping.version = "../../x";
  EXPECT_EQ(Read(service, escaping).first, Status::BadInputError);
  EXPECT_EQ(temp.Names(), (std::set<std::string>{"games"}));
}

TEST_F(LocalGameServiceTest, AnUnreadableCopyIsLeftAloneAndNeverChosen) {
  LocalGameService& service = Service(temp.path());
  Save(service, "current", {1, 2, 3}, 1min, Clock::TimePoint{10s});
  ASSERT_FALSE(HasFailure());
  // Not a header, or one whose times no clock could have written.
  const std::pair<const char*, const char*> damaged[] = {
      {"damaged.savedgame", "not a header"},
      {"far-future.savedgame",
       "{\"modified\": 9223372036854775807, \"played\": 0, \"description\": \"\"}\n\x01"},
      {"far-past.savedgame",
       "{\"modified\": -9223372036854775807, \"played\": 0, \"description\": \"\"}\n\x01"},
      {"played-back.savedgame",
       "{\"modified\": 20000, \"played\": -5, \"description\": \"\"}\n\x01"},
      {"played-huge.savedgame",
       "{\"modified\": 20000, \"played\": 18446744073709551615, \"description\": \"\"}\n\x01"},
  };
  // Read as milliseconds, 20000 is 20 s, later than the good copy's 10 s, and the far-future time
  // is later still, so those copies would win by recency if their headers were accepted. The
  // played times are negative or above what a signed 64-bit number holds.
  for (const auto& [name, text] : damaged)
    storage_testing::WriteText(temp / "current" / name, text);
  const auto [status, opened] = Open(service, "current");
  ASSERT_EQ(status, Status::Success);
  EXPECT_EQ(Read(service, opened).second, (SavedGameBytes{1, 2, 3}));
  // Passing an unreadable copy over doesn't delete it, unlike the loser of a conflict.
  for (const auto& [name, text] : damaged) {
    EXPECT_TRUE(std::filesystem::exists(temp / "current" / name)) << name;
  }
}

TEST_F(LocalGameServiceTest, WhatInterruptedWritesLeftIsRemoved) {
  LocalGameService& service = Service(temp.path());
  Save(service, "current", {1, 2}, 1min, Clock::TimePoint{10s});
  ASSERT_FALSE(HasFailure());
  // Both names start with a dot and hold ".tmp.". The achievements leftover must be gone after
  // sign-in, the copy's leftover after the open of its saved game.
  const std::filesystem::path copyLeftover = temp / "current" / ".v2.savedgame.tmp.a1B2c3";
  const std::filesystem::path achievementsLeftover =
      temp / ("." + std::string(LocalGameService::kAchievementsFileName) + ".tmp.a1B2c3");
  storage_testing::WriteText(copyLeftover, "half a copy");
  storage_testing::WriteText(achievementsLeftover, "{");
  ASSERT_TRUE(SignIn(service));
  EXPECT_FALSE(std::filesystem::exists(achievementsLeftover));
  const auto [status, opened] = Open(service, "current");
  ASSERT_EQ(status, Status::Success);
  EXPECT_FALSE(std::filesystem::exists(copyLeftover));
  EXPECT_EQ(Read(service, opened).second, (SavedGameBytes{1, 2}));
  // Nothing is left in the way of deleting the folder.
  service.Delete(opened);
  runtime.Frame();
  EXPECT_FALSE(std::filesystem::exists(temp / "current"));
}

TEST_F(LocalGameServiceTest, ACopyRemovedSinceTheOpenIsAnInternalError) {
  LocalGameService& service = Service(temp.path());
  Save(service, "current", {1}, 1min, Clock::TimePoint{10s});
  ASSERT_FALSE(HasFailure());
  const SavedGameMetadata opened = Open(service, "current").second;
  std::filesystem::remove_all(temp / "current");
  // The metadata still names a copy that no longer exists. That's an error, unlike the fresh open
  // of an unused name, which reads as empty.
  EXPECT_EQ(Read(service, opened).first, Status::InternalError);
}

TEST_F(LocalGameServiceTest, DeleteRemovesEveryCopy) {
  LocalGameService& service = Service(temp.path());
  Save(service, "current", {1}, 1min, Clock::TimePoint{10s});
  Save(service, "legacy", {2}, 1min, Clock::TimePoint{10s});
  ASSERT_FALSE(HasFailure());
  service.Delete(Open(service, "current").second);
  runtime.Frame();
  EXPECT_FALSE(std::filesystem::exists(temp / "current"));
  // After the delete, the name behaves like a new one; the other saved game is unaffected.
  EXPECT_EQ(Read(service, Open(service, "current").second).second, SavedGameBytes{});
  EXPECT_EQ(Read(service, Open(service, "legacy").second).second, SavedGameBytes{2});
}

TEST_F(LocalGameServiceTest, AchievementsCompleteAtAHundredPerCentAndNeverGoBack) {
  LocalGameService& service = Service(temp.path());
  ASSERT_TRUE(SignIn(service));
  std::vector<bool> accepted;
  // The late 10 % report is accepted but doesn't undo the completed one; 40 % leaves an
  // achievement listed as incomplete.
  for (const auto& [id, percent] :
       {std::pair{"beginner", 100.0}, std::pair{"expert", 40.0}, std::pair{"beginner", 10.0}}) {
    service.ReportProgress(id, percent, [&](bool ok) { accepted.push_back(ok); });
  }
  std::optional<std::vector<ServiceAchievement>> list;
  // Asked in the same frame as the reports, the list already includes them.
  service.LoadAchievements([&](std::vector<ServiceAchievement> l) { list = std::move(l); });
  runtime.Frame();
  EXPECT_EQ(accepted, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(list, (std::vector<ServiceAchievement>{{"beginner", true}, {"expert", false}}));
}

TEST_F(LocalGameServiceTest, DeclaredAchievementsAreTheOnlyOnesAndAllAreListed) {
  LocalGameService& service = Service(temp.path());
  // Declaring makes the list a fixed set: "unknown" is refused with false, and "second" is listed
  // although nothing was reported for it. Without a declaration, as in the case above, reports
  // create the entries.
  service.DeclareAchievements({"first", "second", "third"});
  ASSERT_TRUE(SignIn(service));
  std::vector<bool> accepted;
  for (const auto& [id, percent] :
       {std::pair{"third", 100.0}, std::pair{"unknown", 100.0}, std::pair{"first", 50.0}}) {
    service.ReportProgress(id, percent, [&](bool ok) { accepted.push_back(ok); });
  }
  std::optional<std::vector<ServiceAchievement>> list;
  service.LoadAchievements([&](std::vector<ServiceAchievement> l) { list = std::move(l); });
  runtime.Frame();
  EXPECT_EQ(accepted, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(list, (std::vector<ServiceAchievement>{
                      {"first", false}, {"second", false}, {"third", true}}));
}

TEST_F(LocalGameServiceTest, TheDefaultFolderIsBesideTheDataFolder) {
  // The tests run with XDG_DATA_HOME set to a private folder.
  const std::filesystem::path folder = LocalGameService::DefaultFolder();
  EXPECT_EQ(folder.filename(), "lastpiece-saved-games");
  // The saved games lie outside the data folder, so clearing that folder leaves them in place.
  EXPECT_EQ(folder.parent_path(), DataFolder::Path().parent_path());
}

}  // namespace
}  // namespace engine
