#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "completed_fixture.h"
#include "engine/core/world.h"

namespace lastpiece {
namespace {

struct TimePointsCase {
  float remaining;
  float startSeconds;
  int maxPoints;
  int expected;
};

class TimePointsTest : public CompletedFixture,
                       public ::testing::WithParamInterface<TimePointsCase> {};

TEST_P(TimePointsTest, FollowsTheSinglePrecisionFormula) {
  const TimePointsCase& c = GetParam();
  timeRemaining.SetValue(c.remaining);
  startSeconds.SetValue(c.startSeconds);
  maxTimePoints.SetValue(c.maxPoints);
  EXPECT_EQ(ui->GetTimePoints(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimePointsTest,
    ::testing::Values(TimePointsCase{1.0f, 60, 100, 2}, TimePointsCase{30, 60, 100, 51},
                      TimePointsCase{60, 60, 100, 101},
                      // Product first in single precision: 25.8f x 50 rounds to 1290.
                      TimePointsCase{25.8f, 30, 50, 44}, TimePointsCase{0.5f, 60, 100, 0},
                      TimePointsCase{0.999f, 60, 100, 0}, TimePointsCase{0, 60, 100, 0},
                      // No allowance to divide by.
                      TimePointsCase{10, 0, 100, 0}));

// Tokens made during a payout, by the icon they started from.
struct TokenTally {
  int completionSum = 0;
  int timeSum = 0;
  int completionCount = 0;
  int timeCount = 0;
  int zeroValued = 0;
  std::size_t seen = 0;
};

class PayoutTest : public CompletedFixture {
 protected:
  // One frame; then the tokens made in it are still alive (they start in the next one).
  void Frame() {
    runtime->Frame();
    Tally();
    RecordLabel(completionLabel, completionShown, completionPoints());
    RecordLabel(timeLabel, timeShown, timePoints());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) {
    const float end = engine::Time::time() + s;
    while (engine::Time::time() < end - 1e-6f) Frame();
  }
  // Until the payout has finished and every copy has landed.
  void RunOut() { Seconds(4); }

  void Tally() {
    for (; tally.seen < tokensMade.size(); ++tally.seen) {
      GameResource* token = tokensMade[tally.seen].get();
      ASSERT_NE(token, nullptr) << "a token was gone before its frame ended";
      if (token->value == 0) ++tally.zeroValued;
      const float y = token->transform().position().y;
      if (std::abs(y - completionIconParent->position().y) < 0.01f) {
        tally.completionSum += token->value;
        ++tally.completionCount;
      } else {
        EXPECT_NEAR(y, timeIconParent->position().y, 0.01f);
        tally.timeSum += token->value;
        ++tally.timeCount;
      }
    }
  }

  // Every shown value: never past the end, never going back.
  void RecordLabel(const engine::UIText* label, std::vector<int>& shown, int end) {
    const int value = std::stoi(label->text.empty() ? "0" : label->text);
    EXPECT_LE(value, end) << "count-up overshot";
    if (!shown.empty()) {
      EXPECT_GE(value, shown.back()) << "count-up went back";
    }
    shown.push_back(value);
  }

  int completionPoints() const { return std::abs(completedPoints.Value()); }
  int timePoints() const { return ui->GetTimePoints(); }

  TokenTally tally;
  std::vector<int> completionShown, timeShown;
};

TEST_F(PayoutTest, OpeningHidesNextZeroesTheLabelsAndPausesTheClock) {
  nextButton->SetActive(true);
  completionLabel->text = "12";
  timeLabel->text = "7";
  screen->SetActive(true);
  EXPECT_FALSE(nextButton->activeSelf());
  EXPECT_EQ(completionLabel->text, "0");
  EXPECT_EQ(timeLabel->text, "0");
  EXPECT_EQ(pauses.count, 1);
}

struct ReplayCase {
  const char* name;
  int points;
  bool solvedBefore;
};

class ReplayTest : public PayoutTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayTest, ShowsZerosAndNextAtOnceAndPaysNothing) {
  SetSolve(GetParam().points, 40, 20);
  alreadySolved.SetValue(GetParam().solvedBefore);
  coins.SetValue(300);
  coinsEarned.SetValue(500);
  withinLimit.SetValue(4);
  OpenAndPay();
  EXPECT_TRUE(nextButton->activeSelf());
  EXPECT_EQ(completionLabel->text, "0");
  EXPECT_EQ(timeLabel->text, "0");
  Seconds(4);
  EXPECT_EQ(coins.Value(), 300);
  EXPECT_EQ(coinsEarned.Value(), 500);
  EXPECT_EQ(withinLimit.Value(), 4);
  EXPECT_FALSE(isSaving.Value());
  EXPECT_EQ(saves.count, 0);
  EXPECT_TRUE(tokensMade.empty());
  EXPECT_EQ(completionLabel->text, "0");
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplayTest,
                         ::testing::Values(ReplayCase{"NoPoints", 0, false},
                                           ReplayCase{"SolvedBefore", 20, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PayoutTest, FirstSolveCountsPaysSavesAndOffersNextOnTime) {
  // 45 of 60 s left with 20 points at most: floor(15) + 1 = 16 time points.
  SetSolve(20, 45, 20);
  coins.SetValue(100);
  coinsEarned.SetValue(1000);
  float savingAt = -1;
  isSaving.AddChangeListener([&](const bool& v) {
    if (v) savingAt = engine::Time::time();
  });
  const float start = engine::Time::time();
  OpenAndPay();

  // Earned up front; the balance waits for the tokens.
  EXPECT_TRUE(alreadySolved.Value());
  EXPECT_EQ(coinsEarned.Value(), 1036);
  EXPECT_EQ(withinLimit.Value(), 1);
  EXPECT_EQ(coins.Value(), 100);
  EXPECT_FALSE(nextButton->activeSelf());

  Seconds(0.5f);
  EXPECT_GT(coins.Value(), 100);  // early tokens have landed
  EXPECT_LT(coins.Value(), 136);
  EXPECT_EQ(timeLabel->text, "0");
  Seconds(0.55f);
  EXPECT_EQ(completionLabel->text, "20");
  Seconds(1.0f);
  EXPECT_EQ(timeLabel->text, "16");
  RunOut();

  EXPECT_EQ(coins.Value(), 136);
  EXPECT_EQ(coinsEarned.Value(), 1036);
  EXPECT_EQ(tally.completionSum, 20);
  EXPECT_EQ(tally.timeSum, 16);
  EXPECT_EQ(redraws.count, tally.completionCount + tally.timeCount);
  // Two counts of 1 s; then the saving flag, the save 0.5 s and Next 0.6 s later.
  const float frame = runtime->frameSeconds();
  EXPECT_NEAR(savingAt - start, 2.0f, 3 * frame);
  EXPECT_EQ(saves.count, 1);
  EXPECT_NEAR(saves.lastTime - savingAt, LevelCompletedInfoUI::kSaveDelay, 1.5f * frame);
  EXPECT_TRUE(nextButton->activeSelf());
  EXPECT_TRUE(isSaving.Value());
  EXPECT_EQ(manager->valueInFlight(), 0);
}

TEST_F(PayoutTest, TotalsAndBalanceNearTheLargestCountStopThereInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  SetSolve(20, 45, 20);
  coins.SetValue(kMax - 10);
  coinsEarned.SetValue(kMax - 10);
  withinLimit.SetValue(kMax);
  OpenAndPay();
  RunOut();
  EXPECT_EQ(coinsEarned.Value(), kMax);
  EXPECT_EQ(withinLimit.Value(), kMax);
  EXPECT_EQ(coins.Value(), kMax);
}

TEST_F(PayoutTest, NextAppearsSixTenthsOfASecondAfterTheCountAndNotBefore) {
  SetSolve(20, 45, 20);
  OpenAndPay();
  while (!isSaving.Value()) Frame();
  const float savingAt = engine::Time::time();
  while (saves.count == 0) {
    EXPECT_FALSE(nextButton->activeSelf());
    Frame();
  }
  EXPECT_FALSE(nextButton->activeSelf());
  while (!nextButton->activeSelf()) Frame();
  EXPECT_NEAR(engine::Time::time() - savingAt, LevelCompletedInfoUI::kNextButtonDelay,
              1.5f * runtime->frameSeconds());
}

// Whatever the frame length, one count's tokens sum to its points and the balance grows by
// their sum; the labels never show more than the end value nor go back.
TEST_F(PayoutTest, TokensSumToThePointsAtAnyFrameLength) {
  const float frameLengths[] = {1.0f / 240, 1.0f / 144, 1.0f / 60, 1.0f / 30, 1.0f / 20,
                                0.1f,       0.35f,      0.7f,      1.5f};
  for (float dt : frameLengths) {
    SCOPED_TRACE("frame " + std::to_string(dt) + " s");
    Start(dt);
    tally = {};
    completionShown.clear();
    timeShown.clear();
    coins.SetValue(0);
    SetSolve(45, 53.3f, 45);  // floor(53.3 x 45 / 60) + 1 = 40
    OpenAndPay();
    Seconds(6);
    EXPECT_EQ(tally.completionSum, 45);
    EXPECT_EQ(tally.timeSum, 40);
    EXPECT_EQ(tally.zeroValued, 0);
    EXPECT_EQ(coins.Value(), 85);
    EXPECT_EQ(completionShown.back(), 45);
    EXPECT_EQ(timeShown.back(), 40);
    EXPECT_TRUE(nextButton->activeSelf());
    // At most one token per two steps plus the remainder.
    const int steps = static_cast<int>(std::ceil(1.0f / dt - 1e-4f));
    EXPECT_LE(tally.completionCount, steps / 2 + 1);
  }
}

TEST_F(PayoutTest, AnOddCompletionCountLetsTheFirstTimeStepPay) {
  // Frames of 0.35 s: the completion count takes three steps (odd), so the time count's first
  // step is an even one and pays what it shows.
  Start(0.35f);
  SetSolve(20, 45, 20);
  OpenAndPay();
  while (timeShown.empty() || timeShown.back() == 0) Frame();
  EXPECT_EQ(tally.completionCount, 2);  // step 2, then the remainder
  ASSERT_EQ(tally.timeCount, 1);
  EXPECT_EQ(tally.timeSum, timeShown.back());
  EXPECT_GT(tally.timeSum, 0);
}

TEST_F(PayoutTest, NegativeCompletionPointsArePaidAsTheirSize) {
  SetSolve(-20, 0, 20);
  OpenAndPay();
  RunOut();
  EXPECT_EQ(tally.completionSum, 20);
  EXPECT_EQ(coins.Value(), 20);
  EXPECT_EQ(coinsEarned.Value(), 20);
}

struct WithinLimitCase {
  const char* name;
  float remaining;
  int timePoints;
  int withinLimitGain;
};

class WithinLimitTest : public PayoutTest, public ::testing::WithParamInterface<WithinLimitCase> {};

TEST_P(WithinLimitTest, TimeLeftCountsAndPaysAsTheFormulaSays) {
  SetSolve(20, GetParam().remaining, 20);
  float savingAt = -1;
  isSaving.AddChangeListener([&](const bool& v) {
    if (v) savingAt = engine::Time::time();
  });
  const float start = engine::Time::time();
  OpenAndPay();
  RunOut();
  EXPECT_EQ(withinLimit.Value(), GetParam().withinLimitGain);
  EXPECT_EQ(tally.timeSum, GetParam().timePoints);
  EXPECT_EQ(coins.Value(), 20 + GetParam().timePoints);
  EXPECT_EQ(timeLabel->text, std::to_string(GetParam().timePoints));
  // The time count runs its whole second even with nothing to pay.
  EXPECT_NEAR(savingAt - start, 2.0f, 3 * runtime->frameSeconds());
}

INSTANTIATE_TEST_SUITE_P(Cases, WithinLimitTest,
                         ::testing::Values(WithinLimitCase{"HalfASecondLeft", 0.5f, 0, 1},
                                           WithinLimitCase{"NoTimeLeft", 0, 0, 0},
                                           WithinLimitCase{"OneSecondLeft", 1.0f, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PayoutTest, IconsPunchWhileTokensAreMadeAndSettleAtScaleOne) {
  SetSolve(20, 45, 20);
  OpenAndPay();
  float largest = 1;
  for (int i = 0; i < 30; ++i) {
    Frame();
    largest = std::max(largest, completionIcon->localScale().x);
  }
  EXPECT_GT(largest, 1.05f);
  RunOut();
  for (const engine::Transform* icon : {completionIcon, timeIcon, &coinIcon->transform()}) {
    EXPECT_EQ(icon->localScale().x, 1);
    EXPECT_EQ(icon->localScale().y, 1);
  }
}

TEST_F(PayoutTest, NextRaisesLoadNextAndALoadClosesTheScreen) {
  SetSolve(0, 10, 20);
  OpenAndPay();
  ui->LoadNextLevel();
  EXPECT_EQ(nextRequests.count, 1);
  levelLoaded.Raise();
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_FALSE(nextButton->activeSelf());
}

// --- Coins counted as earned survive the screen going away mid-payout. ---

TEST_F(PayoutTest, ALoadMidCompletionCountPaysTheRestIntoTheBalance) {
  SetSolve(45, 53.3f, 45);
  OpenAndPay();
  Seconds(0.3f);
  ASSERT_LT(coins.Value() + manager->valueInFlight(), 85);
  levelLoaded.Raise();  // a reload closes the screen
  const std::size_t tokensAtClose = tokensMade.size();
  EXPECT_EQ(saves.count, 1);  // the interrupted payout still asks for its save
  RunOut();
  EXPECT_EQ(tokensMade.size(), tokensAtClose);  // the count has stopped
  EXPECT_EQ(coins.Value(), 85);
  EXPECT_EQ(coinsEarned.Value(), 85);
  EXPECT_EQ(saves.count, 1);
  EXPECT_FALSE(nextButton->activeSelf());
}

TEST_F(PayoutTest, ALoadMidTimeCountPaysTheRestIntoTheBalance) {
  SetSolve(45, 53.3f, 45);
  OpenAndPay();
  Seconds(1.4f);
  ASSERT_NE(timeLabel->text, "0");
  levelLoaded.Raise();
  RunOut();
  EXPECT_EQ(coins.Value(), 85);
  EXPECT_EQ(saves.count, 1);
}

TEST_F(PayoutTest, ALoadAfterTheCountPaysNothingTwice) {
  SetSolve(45, 53.3f, 45);
  OpenAndPay();
  while (!isSaving.Value()) Frame();
  levelLoaded.Raise();  // the last tokens are still on their way
  RunOut();
  EXPECT_EQ(coins.Value(), 85);
  EXPECT_EQ(saves.count, 1);
}

TEST_F(PayoutTest, TheScreenGoingAwayMidPayoutPaysTokensAndFlightsToo) {
  SetSolve(45, 53.3f, 45);
  OpenAndPay();
  // Until a token is waiting for its first frame and copies are in the air.
  std::size_t before = tokensMade.size();
  do {
    before = tokensMade.size();
    Frame();
  } while (tokensMade.size() == before || manager->valueInFlight() == 0);
  runtime->engine().world().DestroyScreenObjects();
  EXPECT_EQ(coins.Value(), 85);
  EXPECT_EQ(saves.count, 1);
  runtime->Frames(60);
  EXPECT_EQ(coins.Value(), 85);
}

TEST_F(PayoutTest, QuittingMidPayoutPaysTheRestIntoTheBalance) {
  SetSolve(45, 53.3f, 45);
  coins.SetValue(10);
  OpenAndPay();
  Seconds(0.75f);
  runtime.reset();  // the whole world goes
  EXPECT_EQ(coins.Value(), 95);
  EXPECT_EQ(coinsEarned.Value(), 85);
  EXPECT_EQ(saves.count, 1);
}

}  // namespace
}  // namespace lastpiece
