/*
 * Checks the clock with a fixed source, with a changed time zone and with no source at all. Source
 * and time zone are process-wide, so the fixture sets the zone before each test and puts both back
 * after it.
 */
#include "engine/platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
namespace {

// Runs the test in a fixed time zone and restores the process's one afterwards.
class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied, because the setenv below may invalidate the pointer. The optional keeps an unset
    // variable apart from an empty one.
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
  }
  void TearDown() override {
    Clock::SetSource({});
    if (savedTz_) {
      ::setenv("TZ", savedTz_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

  std::optional<std::string> savedTz_;
};

TEST_F(ClockTest, AnInjectedSourceFixesNow) {
  // 2024-02-29 23:59:58 UTC.
  const Clock::TimePoint moment{std::chrono::seconds(1709251198)};
  Clock::SetSource([&] { return moment; });
  EXPECT_EQ(Clock::Now(), moment);
  EXPECT_EQ(Clock::LocalNow(), (LocalDateTime{2024, 2, 29, 23, 59, 58}));
  // Two seconds after 23:59:58 on the leap day is midnight on 1 March.
  EXPECT_EQ(Clock::ToLocal(moment + std::chrono::seconds(2)), (LocalDateTime{2024, 3, 1, 0, 0, 0}));
}

TEST_F(ClockTest, LocalTimeFollowsTheTimeZone) {
  ::setenv("TZ", "XYZ-3", 1);  // three hours east of UTC
  ::tzset();
  // POSIX counts zones west of UTC as positive, so XYZ-3 turns the epoch into 03:00.
  EXPECT_EQ(Clock::ToLocal(Clock::TimePoint{std::chrono::seconds(0)}),
            (LocalDateTime{1970, 1, 1, 3, 0, 0}));
}

TEST_F(ClockTest, WithoutASourceNowIsTheSystemClock) {
  auto before = std::chrono::system_clock::now();
  auto now = Clock::Now();
  EXPECT_GE(now, before);
  EXPECT_LE(now, std::chrono::system_clock::now());
}

}  // namespace
}  // namespace engine
