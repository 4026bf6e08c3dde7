/*
 * Checks the test for whether bytes form a readable save file: real output of a store passes,
 * while other JSON shapes, broken text and empty input throw SaveStoreError.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/storage/save_store.h"
#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

// Views the text's memory without copying it, so the text must outlive the span.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(SaveStoreCheckTest, AFileTheStoreWroteIsReadable) {
  storage_testing::TempFolder folder;
  SaveStore store(folder.path());
  store.Save("showTimer", true);
  store.Save("locale", 2);
  // Goes through the raw bytes on disk, checksum included, and not through values the store holds
  // in memory.
  const SaveStore::Bytes bytes = store.LoadRawBytes(store.DefaultFileName());
  EXPECT_NO_THROW(SaveStore::CheckReadable(bytes));
}

TEST(SaveStoreCheckTest, AnythingElseIsRefused) {
  for (const std::string_view text :
       {"", "not json", "[1, 2]", "\"text\"", "{\"a\": 1}", "{\"a\": {\"value\": 1}}",
        "{\"a\": {\"type\": 3, \"value\": 1}}", "{\"a\": {\"type\": \"int\"}}",
        "{\"a\": {\"type\""}) {
    EXPECT_THROW(SaveStore::CheckReadable(BytesOf(text)), SaveStoreError) << text;
  }
}

}  // namespace
}  // namespace engine
