/*
 * Checks how command lines become options or an error message. A table of cases drives one
 * parameterised test for the general options, and a second, local table covers the game service
 * and its saved games folder. Two single tests cover the argc and argv form and the usage text.
 * Messages are matched by a part only, so the wording around that part may change freely.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace lastpiece {
namespace {

// One command line and its expected outcome. The name becomes the end of the test's name, so it
// must be unique and use only letters, digits and underscores, as GoogleTest requires. The
// argument views point at string literals, which stay valid however often a case is copied.
struct OptionsCase {
  const char* name;
  std::vector<std::string_view> args;
  bool ok;
  Options expected;            // when ok
  std::string_view errorPart;  // when not ok: a part of the message
};

// Expected options for a chosen set and puzzle, with the other fields left at their defaults. A
// case that gives only --set expects puzzle 1.
Options Start(Difficult set, int puzzle) {
  Options o;
  o.startSet = set;
  o.startPuzzle = puzzle;
  return o;
}

// Expected options for the other switches; an empty optional means that the option was not given.
// Set and puzzle stay at their defaults, so the comparison also shows that these command lines
// leave them alone.
Options Make(bool headless, std::optional<int> frames, std::optional<std::string> screenshot,
             bool help = false, bool version = false) {
  Options o;
  o.headless = headless;
  o.frames = frames;
  o.screenshot = std::move(screenshot);
  o.help = help;
  o.version = version;
  return o;
}

// Its cases run under the prefix CommandLines, which keeps them apart from the plain tests below
// that share the suite name.
class ParseOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(ParseOptionsTest, ReadsTheCommandLine) {
  const OptionsCase& c = GetParam();
  const ParsedOptions parsed = ParseOptions(c.args);
  // An assertion rather than an expectation: with the wrong outcome, the comparisons below would
  // only add noise. The parser's message is printed to show why a good line was refused.
  ASSERT_EQ(parsed.ok(), c.ok) << parsed.error;
  if (!c.ok) {
    EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
    return;
  }
  // Fields are compared one at a time, so a failure names the one that differs. A new option needs
  // its own line here; the game service and saved games are compared in ChoosesTheGameService.
  EXPECT_EQ(parsed.options.headless, c.expected.headless);
  EXPECT_EQ(parsed.options.frames, c.expected.frames);
  EXPECT_EQ(parsed.options.screenshot, c.expected.screenshot);
  EXPECT_EQ(parsed.options.help, c.expected.help);
  EXPECT_EQ(parsed.options.version, c.expected.version);
  EXPECT_EQ(parsed.options.startSet, c.expected.startSet);
  EXPECT_EQ(parsed.options.startPuzzle, c.expected.startPuzzle);
}

// Good command lines come first, then the refused ones. Some pairs pin down a boundary: --headless
// alone is refused for lack of --frames, yet accepted beside --help in either order. The puzzle
// number 4294967296 is 2 to the 32nd, which would become 0 if cut to 32 bits, so the case expects
// "too large" and not the message for zero. In the same way, -99999999999 must be reported as not
// positive, although it is also out of range for an int.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseOptionsTest,
    ::testing::Values(
        OptionsCase{"Nothing", {}, true, Make(false, {}, {}), ""},
        OptionsCase{"Frames", {"--frames", "120"}, true, Make(false, 120, {}), ""},
        OptionsCase{"HeadlessFrames", {"--headless", "--frames", "5"}, true, Make(true, 5, {}), ""},
        OptionsCase{
            "Screenshot", {"--screenshot", "/tmp/a.png"}, true, Make(false, {}, "/tmp/a.png"), ""},
        OptionsCase{"ScreenshotAfterFrames",
                    {"--screenshot", "s.png", "--frames", "30"},
                    true,
                    Make(false, 30, "s.png"),
                    ""},
        OptionsCase{"Help", {"--help"}, true, Make(false, {}, {}, true), ""},
        OptionsCase{"SetAndPuzzle",
                    {"--set", "advanced", "--puzzle", "3"},
                    true,
                    Start(Difficult::Advanced, 3),
                    ""},
        // Set names are read without regard to case.
        OptionsCase{"SetCapitalised", {"--set", "Expert"}, true, Start(Difficult::Expert, 1), ""},
        OptionsCase{
            "SetUpperCase", {"--set", "INTERMEDIATE"}, true, Start(Difficult::Intermediate, 1), ""},
        OptionsCase{
            "HelpWithHeadlessAlone", {"--help", "--headless"}, true, Make(true, {}, {}, true), ""},
        OptionsCase{"Version", {"--version"}, true, Make(false, {}, {}, false, true), ""},
        OptionsCase{
            "HelpAmongOthers", {"--headless", "--help"}, true, Make(true, {}, {}, true), ""},
        OptionsCase{"Unknown", {"--fullscreen"}, false, {}, "unknown option '--fullscreen'"},
        OptionsCase{"Positional", {"game.png"}, false, {}, "unknown option 'game.png'"},
        OptionsCase{"FramesMissing", {"--frames"}, false, {}, "--frames needs"},
        OptionsCase{"FramesZero", {"--frames", "0"}, false, {}, "positive whole number"},
        OptionsCase{"FramesNegative", {"--frames", "-3"}, false, {}, "positive whole number"},
        OptionsCase{"FramesNotANumber", {"--frames", "ten"}, false, {}, "'ten'"},
        OptionsCase{"FramesTrailing", {"--frames", "10x"}, false, {}, "'10x'"},
        OptionsCase{"FramesTooLarge",
                    {"--frames", "99999999999"},
                    false,
                    {},
                    "--frames 99999999999: too large, at most 2147483647"},
        OptionsCase{
            "FramesHugeNegative", {"--frames", "-99999999999"}, false, {}, "positive whole number"},
        OptionsCase{"PuzzleTooLarge", {"--puzzle", "4294967296"}, false, {}, "too large"},
        OptionsCase{"PuzzleZero", {"--puzzle", "0"}, false, {}, "positive whole number, not '0'"},
        OptionsCase{"HeadlessAlone", {"--headless"}, false, {}, "--headless needs --frames N"},
        // A value that looks like an option is the user forgetting the value, not a file name.
        OptionsCase{"ScreenshotValueIsAnOption",
                    {"--screenshot", "--headless"},
                    false,
                    {},
                    "--screenshot needs a file name, not the option '--headless'"},
        OptionsCase{"FramesValueIsAnOption",
                    {"--frames", "--screenshot", "a.png"},
                    false,
                    {},
                    "not the option '--screenshot'"},
        OptionsCase{"SetValueIsAnOption", {"--set", "--puzzle", "2"}, false, {}, "not the option"},
        OptionsCase{"PuzzleValueIsAnOption", {"--puzzle", "--help"}, false, {}, "not the option"},
        OptionsCase{"SetUnknown", {"--set", "hard"}, false, {}, "not 'hard'"},
        OptionsCase{"FramesTwice", {"--frames", "1", "--frames", "2"}, false, {}, "twice"},
        OptionsCase{"ScreenshotMissing", {"--screenshot"}, false, {}, "needs a file name"},
        OptionsCase{"ScreenshotEmpty", {"--screenshot", ""}, false, {}, "needs a file name"},
        OptionsCase{
            "ScreenshotTwice", {"--screenshot", "a", "--screenshot", "b"}, false, {}, "twice"},
        OptionsCase{"HeadlessTwice", {"--headless", "--headless"}, false, {}, "twice"},
        OptionsCase{"HeadlessScreenshot",
                    {"--headless", "--screenshot", "a.png"},
                    false,
                    {},
                    "needs a window"}),
    [](const auto& info) { return std::string(info.param.name); });

// The argv form has to drop the first entry: passed on as an argument, "lastpiece" would be
// refused as an unknown option, as "game.png" is in the table above.
TEST(ParseOptionsTest, SkipsTheProgramName) {
  const char* argv[] = {"lastpiece", "--frames", "7"};
  const ParsedOptions parsed = ParseOptions(3, argv);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.options.frames, 7);
}

// Covers the choice of service and the folder that goes with it. Local is expected when no service
// is named, with or without a folder, while a folder together with the offline service is an
// error.
TEST(ParseOptionsTest, ChoosesTheGameService) {
  struct Case {
    std::vector<std::string_view> args;
    GameServiceChoice service;
    std::optional<std::string> savedGames;
    std::string_view errorPart;  // empty when the command line is fine
  };
  const Case cases[] = {
      {{}, GameServiceChoice::Local, {}, ""},
      {{"--game-service", "offline"}, GameServiceChoice::Offline, {}, ""},
      {{"--saved-games", "/tmp/games"}, GameServiceChoice::Local, "/tmp/games", ""},
      {{"--game-service", "local", "--saved-games", "g"}, GameServiceChoice::Local, "g", ""},
      {{"--game-service"}, {}, {}, "needs local or offline"},
      {{"--game-service", "cloud"}, {}, {}, "not 'cloud'"},
      {{"--game-service", "local", "--game-service", "local"}, {}, {}, "twice"},
      {{"--saved-games", ""}, {}, {}, "needs a folder"},
      {{"--saved-games", "a", "--saved-games", "b"}, {}, {}, "twice"},
      {{"--saved-games", "a", "--game-service", "offline"}, {}, {}, "needs the local"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = ParseOptions(c.args);
    if (!c.errorPart.empty()) {
      // Refused lines are judged by the message alone, so the service and folder in those rows are
      // mere fillers. A line wrongly accepted with an empty message fails here too, since the part
      // is not found in it.
      EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
      continue;
    }
    // A failure here leaves the whole test, so the rows after it are not tried.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.gameService, c.service);
    EXPECT_EQ(parsed.options.savedGames, c.savedGames);
  }
}

// The searched texts include the placeholder of a value, such as N in "--frames N", so renaming a
// placeholder in the usage text means changing it here as well.
TEST(ParseOptionsTest, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  for (const char* option : {"--headless", "--frames N", "--screenshot FILE", "--game-service S",
                             "--saved-games DIR", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace lastpiece
