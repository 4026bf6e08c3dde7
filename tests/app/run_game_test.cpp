/*
 * Runs the game through RunGame with hand-built Options and judges it from outside: by the status
 * returned, the PNG left behind and the text on stderr. Three outcomes are told apart: 0 for a
 * finished run, 1 for a run that failed, and kUsageErrorStatus for options that are refused. Tests
 * that need files on disk make their own TestFolder and build their paths from it.
 */
#include "run_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/gfx/png_file.h"
#include "engine/platform/scoped_env.h"
#include "game/puzzle/test_folder.h"

namespace lastpiece {
namespace {

using engine::env_testing::ScopedEnv;
using testing::TestFolder;

TEST(RunGameTest, HeadlessRunsTheGivenFrames) {
  Options options;
  options.headless = true;
  options.frames = 3;
  EXPECT_EQ(RunGame(options), 0);
}

TEST(RunGameTest, ScreenshotOfTheFirstScreen) {
  const TestFolder folder;
  const std::filesystem::path path = folder.path() / "first-screen.png";
  Options options;
  options.screenshot = path.string();
  ASSERT_EQ(RunGame(options), 0);
  const std::optional<engine::Image> shot = engine::LoadPng(path);
  // An ASSERT, because the lines below dereference the optional, which is undefined when it is
  // empty.
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Width(), 540);
  EXPECT_EQ(shot->Height(), 960);
  // Something was drawn: not every pixel is the same.
  const engine::Rgba8 first = shot->At(0, 0);
  bool varied = false;
  // Latches: once one pixel differs from the corner pixel, varied stays true.
  for (const engine::Rgba8& p : shot->Pixels()) varied = varied || !(p == first);
  EXPECT_TRUE(varied);
}

TEST(RunGameTest, AnUnwritableScreenshotFails) {
  // A folder in place of the file, and a device on which every write fails as on a full disk.
  const TestFolder folder;
  for (const std::string& target : {folder.path().string(), std::string("/dev/full")}) {
    Options options;
    options.frames = 1;
    options.screenshot = target;
    // The game's log is off by then; the answer still reaches stderr.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(options), 1) << target;
    const std::string said = ::testing::internal::GetCapturedStderr();
    // rfind from position 0 can match only at the very start, so the prefix must open the output,
    // not just occur in it.
    EXPECT_EQ(said.rfind("lastpiece: ", 0), 0u) << target << ": " << said;
  }
  // The device must still be there: a save that renamed a finished file over its target would have
  // replaced it.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// Mistakes on the command line are usage errors, refused before anything runs.
TEST(RunGameTest, ImpossibleStartsAreUsageErrors) {
  const TestFolder folder;
  // The temporary stream is closed at the end of this statement, so the file is on disk before the
  // first RunGame.
  std::ofstream(folder.path() / "plain") << "not a folder";
  struct Case {
    const char* name;
    bool headless;
    Difficult set;
    int puzzle;
    std::optional<std::string> screenshot;
  };
  const Case cases[] = {
      {"puzzle past the end, headless", true, Difficult::Easy, 9999, std::nullopt},
      {"puzzle past the end, windowed", false, Difficult::Expert, 9999, std::nullopt},
      {"screenshot into a missing folder", false, Difficult::Easy, 1,
       (folder.path() / "missing" / "shot.png").string()},
      {"screenshot below a file", false, Difficult::Easy, 1,
       (folder.path() / "plain" / "shot.png").string()},
  };
  for (const Case& c : cases) {
    Options options;
    options.headless = c.headless;
    options.frames = 1;
    options.startSet = c.set;
    options.startPuzzle = c.puzzle;
    options.screenshot = c.screenshot;
    EXPECT_EQ(RunGame(options), kUsageErrorStatus) << c.name;
  }
  // A refused start must not create the folder as a side effect.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

TEST(RunGameTest, WithoutADisplayAWindowIsRefused) {
  const ScopedEnv display("DISPLAY", nullptr);
  const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  Options options;
  options.frames = 60;
  EXPECT_EQ(RunGame(options), 1);
  options.headless = true;  // needs no display
  EXPECT_EQ(RunGame(options), 0);
}

}  // namespace
}  // namespace lastpiece
