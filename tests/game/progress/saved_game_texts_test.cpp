/*
 * Checks how played time, time spans and save dates are converted and written for a saved game.
 */
#include "progress/saved_game_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lastpiece {
namespace {

using namespace std::chrono_literals;

TEST(SavedGameTextsTest, PlayedTimeKeepsWholeMinutesAndSeconds) {
  struct Case {
    float seconds;
    std::chrono::milliseconds played;
  };
  // Fractions are cut, not rounded: 3725.9 s is 3600 + 120 + 5 and a rest that is dropped.
  // Negative and NaN times count as zero.
  for (const Case& c : {Case{0, 0ms}, Case{59.99f, 59s}, Case{3725.9f, 1h + 2min + 5s},
                        Case{-4, 0ms}, Case{std::nanf(""), 0ms}}) {
    EXPECT_EQ(PlayedTimeOf(c.seconds), c.played) << c.seconds;
  }
  // Infinity must end as a very long time, over a thousand years, and not overflow into a negative
  // one.
  EXPECT_GT(PlayedTimeOf(std::numeric_limits<float>::infinity()), 24h * 365 * 1000);
}

TEST(SavedGameTextsTest, TimeSpansShowDaysAndFractionsOnlyWhenNotZero) {
  struct Case {
    std::chrono::milliseconds span;
    const char* text;
  };
  // 26 hours become one day and two hours.
  for (const Case& c :
       {Case{0ms, "00:00:00"}, Case{1h + 2min + 5s, "01:02:05"}, Case{26h + 3s, "1.02:00:03"},
        Case{5s + 250ms, "00:00:05.2500000"}, Case{-90s, "-00:01:30"}}) {
    EXPECT_EQ(TimeSpanText(c.span), c.text);
  }
}

TEST(SavedGameTextsTest, DateTimesAndTheDescription) {
  const engine::LocalDateTime moment{2026, 12, 6, 9, 5, 3};
  EXPECT_EQ(DateTimeText(moment), "2026-12-06 09:05:03");
  EXPECT_EQ(SavedGameDescription(moment), "Saved game at 2026-12-06 09:05:03");
}

}  // namespace
}  // namespace lastpiece
