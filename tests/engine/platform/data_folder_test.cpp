/*
 * Checks where the application's data folder lies and that asking for it creates it. Resolve works
 * on given values alone, while Path reads the environment, honours an override and makes the
 * folder. The override and the folder name are process-wide, so the tests that change them put
 * them back.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/scoped_env.h"
#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

using env_testing::ScopedEnv;
using storage_testing::TempFolder;

TEST(DataFolder, ResolvesFromXdgThenHomeIgnoringEmptyAndRelativeValues) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::filesystem::path> expected;
  };
  // An absolute XDG value wins and gets the folder name appended. An empty or relative one is
  // passed over for HOME with .local/share, and if HOME is no better there is no result.
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/lastpiece"},
      {nullptr, "/home/p", "/home/p/.local/share/lastpiece"},
      {"", "/home/p", "/home/p/.local/share/lastpiece"},
      {"relative/data", "/home/p", "/home/p/.local/share/lastpiece"},
      {"./data", "/home/p", "/home/p/.local/share/lastpiece"},
      {"/x/data", nullptr, "/x/data/lastpiece"},
      {nullptr, nullptr, std::nullopt},
      {"", "", std::nullopt},
      {"data", "home", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataFolder::Resolve(c.xdg, c.home), c.expected)
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)")
        << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

TEST(DataFolder, PathCreatesTheFolderFromTheEnvironment) {
  TempFolder temp;
  ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
  EXPECT_EQ(DataFolder::Path(), temp / "xdg" / "lastpiece");
  // The test creates neither level itself, so Path has to make the parent too.
  EXPECT_TRUE(std::filesystem::is_directory(temp / "xdg" / "lastpiece"));
}

TEST(DataFolder, PathFailsWithoutAUsableValue) {
  // Both variables are set but unusable, so Path has nowhere to go and throws.
  ScopedEnv xdg("XDG_DATA_HOME", "relative");
  ScopedEnv home("HOME", "");
  EXPECT_THROW(DataFolder::Path(), std::runtime_error);
}

TEST(DataFolder, NoFolderUntilTheAppNamesIt) {
  TempFolder temp;
  ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
  const std::string app = DataFolder::AppFolderName();
  // Without a name even good values resolve to nothing, so data cannot land directly in the shared
  // parent folder.
  DataFolder::SetAppFolderName("");
  EXPECT_EQ(DataFolder::Resolve("/x/data", "/home/p"), std::nullopt);
  EXPECT_THROW(DataFolder::Path(), std::runtime_error);
  DataFolder::SetAppFolderName("other");
  // The new name takes effect at once, so the result of an earlier call is not kept.
  EXPECT_EQ(DataFolder::Path(), temp / "xdg" / "other");
  DataFolder::SetAppFolderName(app);
}

TEST(DataFolder, AnOverrideWinsUntilCleared) {
  TempFolder temp;
  ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
  DataFolder::SetOverride(temp / "override" / "deep");
  // The override is used as given, without the folder name added.
  EXPECT_EQ(DataFolder::Path(), temp / "override" / "deep");
  EXPECT_TRUE(std::filesystem::is_directory(temp / "override" / "deep"));
  DataFolder::SetOverride({});
  EXPECT_EQ(DataFolder::Path(), temp / "xdg" / "lastpiece");
}

TEST(DataFolder, AFileInTheWayFailsLoudly) {
  TempFolder temp;
  // A regular file stands where the folder should be, so creating it must fail.
  storage_testing::WriteText(temp / "file", "x");
  DataFolder::SetOverride(temp / "file");
  EXPECT_THROW(DataFolder::Path(), std::runtime_error);
  DataFolder::SetOverride({});
}

}  // namespace
}  // namespace engine
