/*
 * Checks which addresses may be opened and how the opening program is started. OpenUrl tests the
 * address first and then hands an argument list to the launcher, which the fixture replaces with
 * one that records the call and returns a chosen result. The last test starts real programs
 * through the process launcher.
 */
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/process_launcher.h"

namespace engine {
namespace {

TEST(UrlOpener, AcceptsOnlyPlainHttpAddresses) {
  struct Case {
    // A std::string, because one case holds a zero byte: its length of 21 covers the 20 characters
    // up to the slash and the zero. A plain C string would end before it and look like a good
    // address.
    std::string url;
    bool openable;
  };
  // The scheme may be in either case, but a host must follow it. Spaces, quotes, angle brackets,
  // backslashes, non-ASCII letters, broken percent escapes and overlong addresses are refused.
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a?b=c&d=e#top", true},
      {"https://example.com/p%20q", true},
      {"https://user@example.com:8080/x;y=$(z)", true},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://?q", false},
      {"", false},
      {"-https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\"quoted\"", false},
      {"https://example.com/<tag>", false},
      {"https://example.com/back\\slash", false},
      {"https://example.com/\nnext", false},
      {"https://example.com/%zz", false},
      {"https://example.com/%4", false},
      {"https://exämple.com", false},
      {std::string("https://example.com/\0x", 21), false},
      {"https://example.com/" + std::string(3000, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
}

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUrlLauncher([this](const std::vector<std::string>& argv) {
      calls_.push_back(argv);
      return launcherResult_;
    });
  }
  // The launcher captures this fixture, so it must be removed before the fixture goes.
  void TearDown() override { SetUrlLauncher({}); }

  std::vector<std::vector<std::string>> calls_;
  bool launcherResult_ = true;
};

TEST_F(UrlOpenerTest, PassesTheUrlAsOneArgumentToXdgOpen) {
  const std::string url = "https://example.com/a?x=1&y=$(id);rm%20-rf";
  EXPECT_TRUE(OpenUrl(url));
  ASSERT_EQ(calls_.size(), 1u);
  // The address stays whole although it holds shell characters, because it is one element of the
  // list.
  EXPECT_EQ(calls_[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(UrlOpenerTest, ARefusedUrlRunsNothing) {
  EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(OpenUrl("https://example.com/ && reboot"));
  // The refusal comes before the launcher is reached, so no call is recorded.
  EXPECT_TRUE(calls_.empty());
}

TEST_F(UrlOpenerTest, AFailedLaunchIsReported) {
  launcherResult_ = false;
  EXPECT_FALSE(OpenUrl("https://example.com"));
  // The launcher's result is passed on, and a failure is not tried again.
  EXPECT_EQ(calls_.size(), 1u);
}

TEST(ProcessLauncher, ReportsWhetherTheProgramCouldBeRun) {
  EXPECT_TRUE(LaunchDetached({"true"}));
  EXPECT_TRUE(LaunchDetached({"/bin/true", "an argument; with $(shell) characters"}));
  // A program that cannot be run is reported as false, whether it is given by path or by name.
  EXPECT_FALSE(LaunchDetached({"/nonexistent/program"}));
  EXPECT_FALSE(LaunchDetached({"lastpiece-no-such-program-on-path"}));
  EXPECT_FALSE(LaunchDetached({}));
  EXPECT_FALSE(LaunchDetached({""}));
}

}  // namespace
}  // namespace engine
