/*
 * Runs the tool's commands inside the test process and checks their exit codes and messages: 0 for
 * success, 1 for a failed verification and 2 for a misused command line. The last test is one
 * continuous story on a single folder, generating, verifying, damaging and regenerating, so its
 * steps depend on their order.
 */
#include "commands.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "puzzle_file.h"

namespace puzzlegen {
namespace {

struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

ToolRun RunTool(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunCommand(args, out, err);
  return {code, out.str(), err.str()};
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CommandsTest, MisusedCommandLinesAreUsageErrors) {
  // Covers no command, an unknown one, too few and too many arguments, a missing option, seeds
  // that are not plain digits, an unknown option and a repeated one.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"shuffle"},
      {"verify"},
      {"verify", "a", "b"},
      {"generate", "--seed", "1"},
      {"generate", "--seed", "x1", "--out", "dir"},
      {"generate", "--seed", "-1", "--out", "dir"},
      {"generate", "--seed", "1", "--into", "dir"},
      {"generate", "--out", "dir", "--out", "dir"},
  };
  for (const auto& args : cases) {
    const ToolRun run = RunTool(args);
    // The argument count is printed as well because several cases start with the same command.
    EXPECT_EQ(run.code, 2) << (args.empty() ? "(none)" : args[0]) << " " << args.size();
    EXPECT_FALSE(run.err.empty());
  }
}

TEST(CommandsTest, VerifyFailsOnAFolderWithoutSets) {
  // The folder exists but holds no files, so the failure has to come from the first set that
  // cannot be read.
  const auto folder = std::filesystem::path(::testing::TempDir()) / "puzzlegen_no_sets";
  std::filesystem::create_directories(folder);
  const ToolRun run = RunTool({"verify", folder.string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("easy.json"), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST(CommandsTest, GeneratedContentVerifiesAndIsReproducible) {
  // A folder of this run's own: two runs of the suite may share the temp folder.
  std::string pattern = (std::filesystem::path(::testing::TempDir()) / "generated-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the string
  // holds the real folder name afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  const ToolRun generated = RunTool({"generate", "--seed", "3", "--out", folder.string()});
  // Stops the test here, since all later steps need the generated files.
  ASSERT_EQ(generated.code, 0) << generated.err;

  const ToolRun verified = RunTool({"verify", folder.string()});
  EXPECT_EQ(verified.code, 0) << verified.err;
  EXPECT_NE(verified.out.find("all sets are sound"), std::string::npos);
  EXPECT_NE(verified.out.find("Expert: 40 puzzles"), std::string::npos);

  // A damaged file turns the verdict.
  const auto easy = folder / "easy.json";
  const std::string original = ReadAll(easy);
  PuzzleSet set = ReadPuzzleSet(easy);
  // The file still parses after this change, so verification has to fail on the repeated guid and
  // not on reading.
  set.puzzles[1].guid = set.puzzles[0].guid;
  WritePuzzleSet(easy, set);
  const ToolRun damaged = RunTool({"verify", folder.string()});
  EXPECT_EQ(damaged.code, 1);
  EXPECT_NE(damaged.err.find("guid already used"), std::string::npos);

  // Generating again over the folder restores the very same text.
  ASSERT_EQ(RunTool({"generate", "--seed", "3", "--out", folder.string()}).code, 0);
  EXPECT_EQ(ReadAll(easy), original);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace puzzlegen
