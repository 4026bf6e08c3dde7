#include "run_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/gfx/png_file.h"

namespace lastpiece {
namespace {

TEST(RunGameTest, HeadlessRunsTheGivenFrames) {
  Options options;
  options.headless = true;
  options.frames = 3;
  EXPECT_EQ(RunGame(options), 0);
}

TEST(RunGameTest, ScreenshotOfTheFirstScreen) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lastpiece-app-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / "first-screen.png";
  std::filesystem::remove(path);
  Options options;
  options.screenshot = path.string();
  ASSERT_EQ(RunGame(options), 0);
  const std::optional<engine::Image> shot = engine::LoadPng(path);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Width(), 540);
  EXPECT_EQ(shot->Height(), 960);
  // Something was drawn: not every pixel is the same.
  const engine::Rgba8 first = shot->At(0, 0);
  bool varied = false;
  for (const engine::Rgba8& p : shot->Pixels()) varied = varied || !(p == first);
  EXPECT_TRUE(varied);
}

TEST(RunGameTest, AnUnwritableScreenshotFails) {
  // A missing folder, and a device on which every write fails as on a full disk.
  for (const char* target : {"/nonexistent-folder/shot.png", "/dev/full"}) {
    Options options;
    options.frames = 1;
    options.screenshot = target;
    EXPECT_EQ(RunGame(options), 1) << target;
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace lastpiece
