#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

using storage_testing::FileSizeLimit;
using storage_testing::ReadText;
using storage_testing::TempFolder;
using storage_testing::WriteText;

TEST(AtomicFile, WritesAndReplacesTheWholeFile) {
  TempFolder folder;
  WriteFileAtomically(folder / "f", "a much longer first version");
  WriteFileAtomically(folder / "f", "short");
  EXPECT_EQ(ReadText(folder / "f"), "short");
  EXPECT_EQ(ReadWholeFile(folder / "f"), "short");
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"f"}));
}

TEST(AtomicFile, AWriteFailingHalfWayKeepsTheOldFileAndNoTemporary) {
  TempFolder folder;
  WriteText(folder / "f", "old");
  {
    FileSizeLimit limit(16);
    EXPECT_THROW(WriteFileAtomically(folder / "f", std::string(1000, 'n')), std::system_error);
  }
  EXPECT_EQ(ReadText(folder / "f"), "old");
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"f"}));
}

TEST(AtomicFile, AFailingRenameLeavesNoTemporary) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "taken");
  WriteText(folder / "taken" / "inside", "x");
  EXPECT_THROW(WriteFileAtomically(folder / "taken", "data"), std::system_error);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"taken"}));
}

TEST(AtomicFile, AMissingFolderIsAnError) {
  TempFolder folder;
  EXPECT_THROW(WriteFileAtomically(folder / "absent" / "f", "data"), std::system_error);
}

TEST(AtomicFile, ReadTellsAbsentFromUnreadable) {
  TempFolder folder;
  EXPECT_EQ(ReadWholeFile(folder / "absent"), std::nullopt);
  std::filesystem::create_directory(folder / "dir");
  EXPECT_THROW(ReadWholeFile(folder / "dir"), std::system_error);
  std::string binary("a\0b\xff", 4);
  WriteText(folder / "bin", binary);
  EXPECT_EQ(ReadWholeFile(folder / "bin"), binary);
}

TEST(AtomicFile, RenameAndRemoveReportAMissingFile) {
  TempFolder folder;
  EXPECT_FALSE(RenameFileDurably(folder / "a", folder / "b"));
  EXPECT_FALSE(RemoveFileDurably(folder / "a"));

  WriteText(folder / "a", "moved");
  WriteText(folder / "b", "replaced");
  EXPECT_TRUE(RenameFileDurably(folder / "a", folder / "b"));
  EXPECT_EQ(ReadText(folder / "b"), "moved");
  EXPECT_TRUE(RemoveFileDurably(folder / "b"));
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace engine
