/*
 * Checks the progress record of one puzzle: its defaults, its way to JSON and back through the
 * save store, and its delivery through an event channel. Reading is strict, so a record with a
 * damaged field raises an error and is not filled up with defaults.
 */
#include "puzzle/puzzle_instance.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/save_store.h"
#include "test_folder.h"

namespace lastpiece {
namespace {

TEST(PuzzleInstanceTest, DefaultRecord) {
  const PuzzleInstance record;
  EXPECT_TRUE(record.puzzleGuid.empty());
  EXPECT_EQ(record.difficult, Difficult::Easy);
  EXPECT_EQ(record.number, 0);
  EXPECT_FALSE(record.solved);
  EXPECT_FALSE(record.usedHint);
  EXPECT_EQ(record.elapsedTime, 0.0f);
}

TEST(PuzzleInstanceTest, RoundTripsThroughTheSaveStore) {
  const testing::TestFolder folder;
  engine::SaveStore store(folder.path());
  // 42.25 has an exact binary form, so comparing the whole record for equality is sound after the
  // trip through text.
  PuzzleInstance record{
      "0f8e2a3c-1111-4222-8333-444455556666", Difficult::Advanced, 7, true, true, 42.25f};
  store.Save(record.puzzleGuid, record);
  EXPECT_EQ(store.Load(record.puzzleGuid, PuzzleInstance{}), record);
}

TEST(PuzzleInstanceTest, ARecordWithAMissingOrWrongFieldCannotBeRead) {
  const nlohmann::json good = PuzzleInstance{"g", Difficult::Expert, 3, false, true, 1.5f};
  for (const char* field :
       {"puzzleGuid", "difficult", "number", "solved", "usedHint", "elapsedTime"}) {
    nlohmann::json damaged = good;
    damaged.erase(field);
    EXPECT_ANY_THROW(damaged.get<PuzzleInstance>()) << "without " << field;
    damaged = good;
    // An array fits none of the six fields, so one wrong value serves them all.
    damaged[field] = nlohmann::json::array();
    EXPECT_ANY_THROW(damaged.get<PuzzleInstance>()) << "wrong type of " << field;
  }
  // The nearest values outside the valid range of 0 to 3.
  for (int difficult : {-1, 4}) {
    nlohmann::json damaged = good;
    damaged["difficult"] = difficult;
    EXPECT_ANY_THROW(damaged.get<PuzzleInstance>()) << "difficult " << difficult;
  }
}

TEST(PuzzleInstanceTest, StoreReportsAnUnreadableRecord) {
  const testing::TestFolder folder;
  engine::SaveStore store(folder.path());
  store.Save("key", std::string("not a record"));
  // The key exists, so the default is not returned; the failed conversion surfaces as the store's
  // own error type.
  EXPECT_THROW(store.Load("key", PuzzleInstance{}), engine::SaveStoreError);
}

TEST(PuzzleInstanceGameEventTest, ListenersReceiveTheRaisedRecordItself) {
  PuzzleInstanceGameEvent channel;
  PuzzleInstance record;
  PuzzleInstance* seen = nullptr;
  channel.AddListener([&seen](PuzzleInstance& r) {
    seen = &r;
    r.solved = true;
  });
  channel.Raise(record);
  // Equal addresses show that the listener got the caller's record, so its changes reach the
  // caller.
  EXPECT_EQ(seen, &record);
  EXPECT_TRUE(record.solved);
}

}  // namespace
}  // namespace lastpiece
