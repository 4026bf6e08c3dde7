/*
 * Exercises the atomic write, read, rename, remove and clean-up helpers against real files in a
 * temporary folder. A test sets up the starting state with plain writes or system calls, runs the
 * helper, then checks the file's contents and often the full list of names in the folder. That
 * list matters because a leftover temporary would not show in the contents. Failures are expected
 * as std::system_error, while a file that is simply absent when read, renamed or removed is
 * reported through the return value.
 */
#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <system_error>

#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

using storage_testing::FileSizeLimit;
using storage_testing::ReadText;
using storage_testing::TempFolder;
using storage_testing::WriteText;

// The second text is shorter than the first on purpose: writing over the old bytes without cutting
// the file would leave "short" followed by the tail of the first version.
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
    // 1000 bytes are written under a limit of 16, so the write has to fail part of the way
    // through. The block ends the limit before the checks, and "old" is written before it starts.
    FileSizeLimit limit(16);
    EXPECT_THROW(WriteFileAtomically(folder / "f", std::string(1000, 'n')), std::system_error);
  }
  EXPECT_EQ(ReadText(folder / "f"), "old");
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"f"}));
}

TEST(AtomicFile, AFailingRenameLeavesNoTemporary) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "taken");
  // A regular file cannot be renamed over a directory, so the failure comes at the point of
  // replacing, when the new data already has a file of its own to clean up.
  WriteText(folder / "taken" / "inside", "x");
  EXPECT_THROW(WriteFileAtomically(folder / "taken", "data"), std::system_error);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"taken"}));
}

TEST(AtomicFile, AMissingFolderIsAnError) {
  TempFolder folder;
  // The missing parent folder is not created on the caller's behalf; contrast SaveStore, whose
  // saves do create it.
  EXPECT_THROW(WriteFileAtomically(folder / "absent" / "f", "data"), std::system_error);
}

TEST(AtomicFile, ReadTellsAbsentFromUnreadable) {
  TempFolder folder;
  // An absent file gives nullopt, but something that exists and cannot be read throws. A caller
  // may start afresh on the first and must not do so on the second.
  EXPECT_EQ(ReadWholeFile(folder / "absent"), std::nullopt);
  std::filesystem::create_directory(folder / "dir");
  EXPECT_THROW(ReadWholeFile(folder / "dir"), std::system_error);
  // The explicit length keeps all four bytes: a, NUL, b, 0xff. Built from the literal alone, the
  // string would stop at the NUL and hold just "a".
  std::string binary("a\0b\xff", 4);
  WriteText(folder / "bin", binary);
  EXPECT_EQ(ReadWholeFile(folder / "bin"), binary);
}

TEST(AtomicFile, RenameAndRemoveReportAMissingFile) {
  TempFolder folder;
  // With nothing in the folder both calls answer false instead of throwing, so a missing source
  // counts as an ordinary outcome.
  EXPECT_FALSE(RenameFileDurably(folder / "a", folder / "b"));
  EXPECT_FALSE(RemoveFileDurably(folder / "a"));

  WriteText(folder / "a", "moved");
  // The target exists already, so the rename has to replace it and not refuse.
  WriteText(folder / "b", "replaced");
  EXPECT_TRUE(RenameFileDurably(folder / "a", folder / "b"));
  EXPECT_EQ(ReadText(folder / "b"), "moved");
  EXPECT_TRUE(RemoveFileDurably(folder / "b"));
  EXPECT_TRUE(folder.Names().empty());
}

// Follows symbolic links, since it uses stat and not lstat. The mask drops the file type bits: a
// regular file's 0100644 becomes 0644.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(AtomicFile, AFifoOrDeviceIsRefusedWithoutBlocking) {
  TempFolder folder;
  // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a reader that
  // simply opened the path would hang the test.
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  for (const std::filesystem::path& path : {folder / "fifo", std::filesystem::path("/dev/null")}) {
    try {
      ReadWholeFile(path);
      // Reached when the read returned without throwing. It records the failure without leaving
      // the loop, so the second path is still tried.
      ADD_FAILURE() << path << " was read";
    } catch (const std::system_error& error) {
      EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos)
          << error.what();
    }
  }
}

TEST(AtomicFile, AReplacedFileKeepsItsModeAndANewOneIsPrivate) {
  TempFolder folder;
  WriteFileAtomically(folder / "new", "x");
  EXPECT_EQ(ModeOf(folder / "new"), 0600u);
  // 0444 shows that a read-only file can still be replaced. It comes last because WriteText at the
  // top of a further round could be refused by the read-only file.
  for (mode_t mode : {0644u, 0640u, 0444u}) {
    WriteText(folder / "f", "old");
    ::chmod((folder / "f").c_str(), mode);
    WriteFileAtomically(folder / "f", "new");
    EXPECT_EQ(ModeOf(folder / "f"), mode);
    EXPECT_EQ(ReadText(folder / "f"), "new");
  }
}

TEST(AtomicFile, AWriteGoesThroughSymbolicLinksToTheirTarget) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "elsewhere");
  WriteText(folder / "elsewhere" / "real", "old");
  ::chmod((folder / "elsewhere" / "real").c_str(), 0644);
  std::filesystem::create_symlink("elsewhere/real", folder / "link");
  // The chain is link2 to link to elsewhere/real, with relative targets that resolve from the
  // folder holding the link. Renaming over link2 itself would turn the link into a regular file
  // and leave the real one old.
  std::filesystem::create_symlink("link", folder / "link2");
  WriteFileAtomically(folder / "link2", "new");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link2"));
  EXPECT_EQ(ReadText(folder / "elsewhere" / "real"), "new");
  EXPECT_EQ(ModeOf(folder / "elsewhere" / "real"), 0644u);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"elsewhere", "link", "link2"}));

  // A link to nothing yet: the file it names is made.
  std::filesystem::create_symlink(folder / "elsewhere" / "later", folder / "dangling");
  WriteFileAtomically(folder / "dangling", "made");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling"));
  EXPECT_EQ(ReadText(folder / "elsewhere" / "later"), "made");

  // A loop of links is an error, not a hang.
  std::filesystem::create_symlink("loopB", folder / "loopA");
  // loopA merely dangles until this second link closes the circle.
  std::filesystem::create_symlink("loopA", folder / "loopB");
  EXPECT_THROW(WriteFileAtomically(folder / "loopA", "x"), std::system_error);
}

TEST(AtomicFile, StaleTemporariesOfTheFileAreRemovedAndNothingElse) {
  TempFolder folder;
  WriteText(folder / "save", "kept");
  // A stale name is a dot, the file's name, ".tmp." and exactly six characters. So "short" (five)
  // and "toolong7" (eight) stay, as do the name of another file and the one without the leading
  // dot.
  for (const char* name : {".save.tmp.a1B2c3", ".save.tmp.zzzzzz", ".save.tmp.short",
                           ".save.tmp.toolong7", ".other.tmp.a1B2c3", "save.tmp.a1B2c3"}) {
    WriteText(folder / name, "left behind");
  }
  // The name fits the pattern with six characters, but it is a directory and so must survive.
  std::filesystem::create_directory(folder / ".save.tmp.dir123");
  RemoveStaleTemporaryFiles(folder / "save");
  EXPECT_EQ(folder.Names(),
            (std::set<std::string>{"save", ".save.tmp.short", ".save.tmp.toolong7",
                                   ".other.tmp.a1B2c3", "save.tmp.a1B2c3", ".save.tmp.dir123"}));
  EXPECT_NO_THROW(RemoveStaleTemporaryFiles(folder / "absent-folder" / "save"));
}

TEST(AtomicFile, StaleTemporariesOfAnyFileWithTheSuffixAreRemovedAndNothingElse) {
  TempFolder folder;
  WriteText(folder / "a.copy", "kept");
  // Here the part before the suffix may vary, so the temporaries of both a.copy and b.copy go.
  // ".copy.tmp.a1B2c3" stays because nothing stands before the suffix.
  for (const char* name : {".a.copy.tmp.a1B2c3", ".b.copy.tmp.zzzzzz", ".copy.tmp.a1B2c3",
                           ".a.copy.tmp.short", ".a.other.tmp.a1B2c3", "a.copy.tmp.a1B2c3"}) {
    WriteText(folder / name, "left behind");
  }
  RemoveStaleTemporaryFilesIn(folder.path(), ".copy");
  EXPECT_EQ(folder.Names(),
            (std::set<std::string>{"a.copy", ".copy.tmp.a1B2c3", ".a.copy.tmp.short",
                                   ".a.other.tmp.a1B2c3", "a.copy.tmp.a1B2c3"}));
  EXPECT_NO_THROW(RemoveStaleTemporaryFilesIn(folder / "absent-folder", ".copy"));
}

}  // namespace
}  // namespace engine
