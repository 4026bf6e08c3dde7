#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "engine/storage/save_store.h"
#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

using storage_testing::TempFolder;

constexpr int kKeys = 8;
constexpr int kKills = 500;

// One save call's worth of keys, every one holding the call's number; the padding makes the
// file big enough for kills to land inside a write often.
SaveStore::Batch CallNumbered(int number) {
  SaveStore::Batch batch;
  for (int i = 0; i < kKeys; ++i) batch.Save("key" + std::to_string(i), number);
  batch.Save("padding", std::string(4000, static_cast<char>('a' + number % 26)));
  return batch;
}

// The number every key holds; fails the test on a mix.
int StoredCall(const SaveStore& store) {
  const int first = store.Load("key0", -1);
  for (int i = 1; i < kKeys; ++i) {
    EXPECT_EQ(store.Load("key" + std::to_string(i), -1), first) << "key" << i;
  }
  EXPECT_EQ(store.Load("padding", std::string()),
            first < 0 ? std::string() : std::string(4000, static_cast<char>('a' + first % 26)));
  return first;
}

// Writes `stored` to the pipe once the store is open, then saves calls stored+1, stored+2, …
// for ever, writing each number to the pipe once its call has returned.
[[noreturn]] void SaveForEver(const std::filesystem::path& folder, bool background, int stored,
                              int reportFd) {
  SaveStore store(folder);
  if (background) store.WriteInBackground();
  if (::write(reportFd, &stored, sizeof stored) != sizeof stored) ::_exit(3);
  for (int number = stored + 1;; ++number) {
    store.SaveAll(CallNumbered(number));
    if (::write(reportFd, &number, sizeof number) != sizeof number) ::_exit(3);
  }
}

bool TemporaryLeft(const TempFolder& folder) {
  for (const std::string& name : folder.Names()) {
    if (name.starts_with(".SaveFile.es3.tmp.")) return true;
  }
  return false;
}

// Written in place, the file holds the state of the last call that returned or of the one
// after it; written in the background it may lag behind, but never below where the round began.
class SaveStoreCrash : public ::testing::TestWithParam<bool> {};

TEST_P(SaveStoreCrash, AKilledSaveLeavesTheOldOrTheNewStateOfTheWholeCall) {
  const bool background = GetParam();
  TempFolder folder;
  std::mt19937 random(20261226);
  std::uniform_int_distribution<long> pauseNs(0, 5'000'000);
  int stored = -1;
  int kills = 0;
  int killsInsideAWrite = 0;
  // Room for the kills on a slow sanitizer build sharing the machine, inside the 60 s a test has.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(50);
  while (kills < kKills && std::chrono::steady_clock::now() < deadline) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveForEver(folder.path(), background, stored, fds[1]);
    }
    ::close(fds[1]);
    // The pause counts from the child's first save, so that a slow start (a sanitizer build
    // forks slowly) does not eat it.
    int ready = 0;
    ASSERT_EQ(::read(fds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
    const timespec pause{0, pauseNs(random)};
    ::nanosleep(&pause, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own: " << status;
    ++kills;

    int lastReturned = stored;
    for (int number = 0; ::read(fds[0], &number, sizeof number) == sizeof number;) {
      lastReturned = number;
    }
    ::close(fds[0]);
    if (TemporaryLeft(folder)) ++killsInsideAWrite;

    SaveStore reopened(folder.path());
    const int now = StoredCall(reopened);
    const int lowest = background ? stored : lastReturned;
    ASSERT_TRUE(now >= lowest && now <= lastReturned + 1)
        << "after kill " << kills << ": the file holds call " << now << ", the last call to "
        << "return was " << lastReturned << ", the round began at " << stored;
    ASSERT_FALSE(TemporaryLeft(folder)) << "reopening removes what the kill left";
    stored = now;
  }
  EXPECT_GE(kills, kKills) << "too slow: only " << kills << " kills in the time allowed";
  EXPECT_GT(killsInsideAWrite, 0) << "no kill landed inside a write";
  EXPECT_GT(stored, 0) << "the child never completed a save";
  RecordProperty("kills", kills);
  RecordProperty("killsInsideAWrite", killsInsideAWrite);
  RecordProperty("callsCompleted", stored);
}

INSTANTIATE_TEST_SUITE_P(InPlaceAndInTheBackground, SaveStoreCrash, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Background" : "InPlace"; });

}  // namespace
}  // namespace engine
