// The game executable as a user starts it: what it prints and the status it exits with.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "game/puzzle/test_folder.h"

namespace lastpiece {
namespace {

struct Outcome {
  int status = -1;
  std::string output;  // stdout and stderr
};

// Runs the game in a folder of the test's own, with the given environment prefix and arguments
// (none of them needs quoting).
Outcome RunGameExecutable(const std::string& environment, const std::vector<std::string>& args) {
  const testing::TestFolder folder;
  std::string command =
      "cd '" + folder.path().string() + "' && " + environment + " '" + LP_GAME_EXECUTABLE + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2>&1";
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) outcome.output += buffer.data();
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

TEST(CommandLineTest, UsageErrorsExitWithTwoAndTheHelpHint) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"--frames", "99999999999"}, "--frames 99999999999: too large"},
      {{"--headless"}, "--headless needs --frames N"},
      {{"--screenshot", "--headless"}, "not the option '--headless'"},
      {{"--set", "expert", "--puzzle", "9999"}, "--puzzle 9999: the Expert set has 40 puzzles"},
      {{"--screenshot", "no-such-folder/shot.png"}, "the folder 'no-such-folder' does not exist"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunGameExecutable("", c.args);
    EXPECT_EQ(outcome.status, 2) << c.args[0] << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.says), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("Try 'lastpiece --help'."), std::string::npos) << outcome.output;
  }
}

TEST(CommandLineTest, WithoutADisplayItSaysSoAndHowToGetAScreenshot) {
  // None named, and one named where no X server answers (SDL would draw unseen offscreen).
  for (const char* environment :
       {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
        "env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER DISPLAY=:7777"}) {
    const Outcome outcome = RunGameExecutable(environment, {"--frames", "60"});
    EXPECT_EQ(outcome.status, 1) << environment << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find("no display found"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("SDL_VIDEODRIVER=dummy"), std::string::npos) << outcome.output;
  }
}

}  // namespace
}  // namespace lastpiece
