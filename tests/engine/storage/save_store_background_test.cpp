/*
 * Tests SaveStore with its writes handed to the background. A save returns before its data need be
 * on disk, yet reads, backups and other stores of the same folder must behave as if the writes had
 * happened in order. Flush waits for the queue, after which the tests look at the files directly
 * or through a second store. A failed write cannot throw to the caller, so it is logged and the
 * value is dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/storage/save_store.h"
#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

using storage_testing::FileSizeLimit;
using storage_testing::ReadText;
using storage_testing::TempFolder;

// Switches the store to background writing before a test body runs. The folder is declared before
// the store because the store is built from its path, and so the store is also destroyed first,
// while the folder still exists.
class SaveStoreBackgroundTest : public ::testing::Test {
 protected:
  SaveStoreBackgroundTest() { store.WriteInBackground(); }
  std::filesystem::path File() const { return folder / "SaveFile.es3"; }

  TempFolder folder;
  SaveStore store{folder.path()};
};

TEST_F(SaveStoreBackgroundTest, ValuesAreReadAtOnceAndReachTheDiskInOrder) {
  for (int i = 0; i < 50; ++i) store.SaveAll(SaveStore::Batch().Save("n", i).Save("m", -i));
  // Read without a Flush, so the answer must include saves that may still be queued. The last of
  // the 50 batches holds n = 49 and m = -49.
  EXPECT_EQ(store.Load("n", -1), 49);
  EXPECT_TRUE(store.KeyExists("m"));
  store.Flush();
  SaveStore reader(folder.path());
  EXPECT_EQ(reader.Load("n", -1), 49);
  EXPECT_EQ(reader.Load("m", 1), -49);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"SaveFile.es3"}));
  // Another writer's change is still seen once nothing of ours is queued.
  reader.Save("n", 100);
  EXPECT_EQ(store.Load("n", -1), 100);
}

TEST_F(SaveStoreBackgroundTest, TheBackupIsOfTheStateSavedBeforeIt) {
  store.Save("level", 5);
  // The backup is asked for between saving 5 and saving 6. It must hold 5 even if the copying
  // happens after the second save was queued.
  store.CreateBackup("SaveFile.es3");
  store.Save("level", 6);
  EXPECT_TRUE(store.FileExists("SaveFile.es3.bac"));
  SaveStore copy(folder.path(), "SaveFile.es3.bac");
  EXPECT_EQ(copy.Load("level", 0), 5);
  EXPECT_TRUE(store.RestoreBackup("SaveFile.es3"));
  EXPECT_EQ(store.Load("level", 0), 5);
  EXPECT_FALSE(store.FileExists("SaveFile.es3.bac"));
}

TEST_F(SaveStoreBackgroundTest, AnotherStoreOfTheFolderNeverWorksUnderQueuedWrites) {
  SaveStore other(folder.path());
  for (int i = 0; i < 20; ++i) store.Save("k", i);
  // The other store has to see 19 although nobody called Flush on the store that wrote it.
  EXPECT_EQ(other.Load("k", -1), 19);
  store.Save("k", 20);
  const std::string raw = R"({"k": {"type": "int", "value": 99}})";
  // If the queued 20 landed after these bytes, it would overwrite them. The raw write must
  // therefore wait its turn behind the queue.
  other.SaveRawBytes(SaveStore::Bytes(raw.begin(), raw.end()));  // a cloud copy, say
  store.Flush();
  EXPECT_EQ(ReadText(File()), raw) << "the queued write landed first";
  EXPECT_EQ(store.Load("k", -1), 99);
}

TEST_F(SaveStoreBackgroundTest, OpeningAnotherStoreOfTheFolderLeavesAQueuedWriteWhole) {
  std::vector<std::string> lines;
  auto previous =
      Log::SetSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
  // A write large enough to be caught on its way: its temporary file is in the folder.
  store.Save("k", std::string(8 << 20, 'x'));
  // Spins until the first name appears in the empty folder: the temporary of the 8 MiB write or,
  // if that was quick, the finished file. Opening the next store must not mistake that temporary
  // for a stale one.
  while (folder.Names().empty()) {
  }
  SaveStore reader(folder.path());
  store.Flush();
  Log::SetSink(previous);
  EXPECT_TRUE(lines.empty()) << lines.front();
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"SaveFile.es3"}));
  EXPECT_EQ(reader.Load("k", std::string()).size(), std::size_t{8 << 20});
}

TEST_F(SaveStoreBackgroundTest, DestroyingTheStoreWaitsForItsWrites) {
  {
    SaveStore quick(folder.path(), "Other.es3");
    quick.WriteInBackground();
    // There is no Flush here, so the destructor at the end of the block is what must get the last
    // value, 19, onto the disk.
    for (int i = 0; i < 20; ++i) quick.Save("k", i);
  }
  EXPECT_EQ(SaveStore(folder.path(), "Other.es3").Load("k", -1), 19);
}

TEST_F(SaveStoreBackgroundTest, AFailedWriteIsLoggedAndTheDiskStateIsReadAgain) {
  store.Save("kept", 1);
  store.Flush();
  const std::string before = ReadText(File());
  std::vector<std::string> lines;
  auto previous =
      Log::SetSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
  {
    // Eight bytes above the current size leaves no room for a 4096-character value. The Flush
    // below must stay inside this block, or the write might run after the limit has ended.
    FileSizeLimit limit(before.size() + 8);
    store.Save("big", std::string(4096, 'x'));
    store.Flush();
  }
  Log::SetSink(previous);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cannot be written"), std::string::npos) << lines[0];
  EXPECT_EQ(ReadText(File()), before);
  // The failed value must not linger in memory, where it would be read back although it was never
  // stored.
  EXPECT_FALSE(store.KeyExists("big"));
  EXPECT_EQ(store.Load("kept", 0), 1);
}

}  // namespace
}  // namespace engine
