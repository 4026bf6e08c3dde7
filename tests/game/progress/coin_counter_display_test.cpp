/*
 * Steps a coin counter label through headless frames and compares the number it shows with the
 * balance variable behind it. A test sets the balance, builds the label, raises an add or remove
 * channel and then runs frames. The fixture listens on the save channel and notes the balance at
 * that moment, so `saves` tells both how many saves were asked for and what they would have
 * stored. Setting the variable alone doesn't redraw the label, so a starting value has to be set
 * before `Build`.
 */
#include "progress/coin_counter_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/localization/localization_settings.h"
#include "engine/ui/ui_text.h"

namespace lastpiece {
namespace {

// Seconds per headless frame, so a two-second count spans about 20 frames.
constexpr float kFrame = 0.1f;

class CoinCounterTest : public ::testing::Test {
 protected:
  CoinCounterTest() {
    save.AddListener([this] { saves.push_back(balance.Value()); });
  }

  // The label with its counter, woken and started; `wired` leaves the channels unassigned.
  CoinCounterDisplay* Build(bool wired = true) {
    // Created inactive so that the balance and channels are assigned before activation wakes the
    // counter.
    label = engine::GameObject::Create("CoinCounter", nullptr, false);
    text = label->AddComponent<engine::UIText>();
    auto* counter = label->AddComponent<CoinCounterDisplay>();
    counter->_coinAmount = &balance;
    if (wired) {
      counter->_addCoinsEvent = &addCoins;
      counter->_removeCoinsEvent = &removeCoins;
      counter->_saveDataEvent = &save;
      counter->_updateUI = &updateUI;
    }
    label->SetActive(true);
    runtime.Frame();
    return counter;
  }

  // The label's value after each frame until the count has ended.
  std::vector<int> CountedValues(float seconds) {
    std::vector<int> shown;
    // The half rounds to the nearest frame: 1.2 / 0.1 can land just below 12, and truncation alone
    // would then lose a frame.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      runtime.Frame();
      // `stoi` stops at a group separator, so "12,000" would read as 12; balances below 1000 avoid
      // that.
      shown.push_back(std::stoi(text->text));
    }
    return shown;
  }

  // Members are destroyed in reverse order, so the runtime goes before the balance and channels
  // the counter points to.
  engine::IntVariable balance{"coinAmount"};
  engine::IntGameEvent addCoins{"addCoinsEvent"};
  engine::IntGameEvent removeCoins{"removeCoinsEvent"};
  engine::GameEvent save{"saveGameDataEvent"};
  engine::GameEvent updateUI{"updateUIEvent"};
  std::vector<int> saves;  // the balance at each save request
  engine::HeadlessRuntime runtime{kFrame};
  engine::GameObject* label = nullptr;
  engine::UIText* text = nullptr;
};

TEST_F(CoinCounterTest, AResetCountsTheBalanceDownToZeroOverTwoSecondsAndSavesOnce) {
  balance.SetValue(750);
  Build();
  ASSERT_EQ(text->text, "750");
  removeCoins.Raise(750);

  const std::vector<int> halfway = CountedValues(1.0f);
  EXPECT_GT(halfway.back(), 0);
  EXPECT_LT(halfway.back(), 750);
  for (std::size_t i = 1; i < halfway.size(); ++i) EXPECT_LE(halfway[i], halfway[i - 1]);
  EXPECT_EQ(balance.Value(), halfway.back());  // the balance is written as it goes
  EXPECT_TRUE(saves.empty());

  // 1.0 + 1.2 seconds runs two frames past the end, so rounding in the summed frame times can't
  // leave the count a step short.
  const std::vector<int> rest = CountedValues(1.2f);
  EXPECT_EQ(rest.back(), 0);
  EXPECT_EQ(balance.Value(), 0);
  EXPECT_EQ(saves, std::vector<int>{0});
}

// The reset that asks for the count also zeroes the balance at once (the statistics reload);
// the count still runs from what the player had.
TEST_F(CoinCounterTest, ABalanceZeroedByTheSameResetStillCountsDownFromWhatItWas) {
  balance.SetValue(750);
  Build();
  removeCoins.Raise(750);
  // Were the start read from the balance on the first frame, the count would begin at 0 and
  // `front` couldn't exceed `back`.
  balance.SetValue(0);
  const std::vector<int> halfway = CountedValues(1.0f);
  EXPECT_GT(halfway.front(), halfway.back());
  EXPECT_GT(halfway.back(), 0);
  runtime.Seconds(1.2f);
  EXPECT_EQ(text->text, "0");
  EXPECT_EQ(saves, std::vector<int>{0});
}

// The sign of an amount is ignored and the end is clamped: 40 - 100 stops at 0, and 2147483000 +
// 1000 would pass the largest int by 353.
TEST_F(CoinCounterTest, CountsEndAtTheirTarget) {
  const struct {
    const char* what;
    int balance;
    bool add;
    int amount;
    int end;
  } cases[] = {
      {"more removed than held", 40, false, 100, 0},
      {"a negative amount added", 100, true, -30, 130},
      {"a positive amount added", 100, true, 30, 130},
      {"part removed", 100, false, 30, 70},
      {"added beyond the largest balance", 2147483000, true, 1000, 2147483647},
  };
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    saves.clear();
    balance.SetValue(c.balance);
    (c.add ? addCoins : removeCoins).Raise(c.amount);
    // One label serves all cases, so a count has to finish before the next case sets its balance.
    runtime.Seconds(2.1f);
    EXPECT_EQ(balance.Value(), c.end);
    EXPECT_EQ(saves, std::vector<int>{c.end});
  }
}

TEST_F(CoinCounterTest, UpdateUIShowsANewBalanceAtOnce) {
  balance.SetValue(100);
  Build();
  balance.SetValue(160);  // a coin token's arrival
  EXPECT_EQ(text->text, "100");
  updateUI.Raise();
  EXPECT_EQ(text->text, "160");
  EXPECT_TRUE(saves.empty());
}

TEST_F(CoinCounterTest, EnablingRedrawsTheBalance) {
  balance.SetValue(5);
  Build(false);
  label->SetActive(false);
  balance.SetValue(9);
  label->SetActive(true);
  EXPECT_EQ(text->text, "9");
  // Unassigned channels are neither heard nor raised.
  removeCoins.Raise(9);
  // Long enough for a full count, so an unchanged 9 shows that none began.
  runtime.Seconds(2.1f);
  EXPECT_EQ(balance.Value(), 9);
}

TEST_F(CoinCounterTest, ACountGoesOnToItsEndAndSaveWhenTheLabelGoesFirst) {
  balance.SetValue(300);
  Build();
  removeCoins.Raise(300);
  runtime.Seconds(0.5f);
  engine::Destroy(label);
  // The count isn't tied to the label's life: 0.5 + 1.7 seconds passes its end.
  runtime.Seconds(1.7f);
  EXPECT_EQ(balance.Value(), 0);
  EXPECT_EQ(saves, std::vector<int>{0});
}

TEST_F(CoinCounterTest, TheBalanceIsGroupedInTheSelectedCulture) {
  engine::LocalizationSettings::Reset();
  engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
  balance.SetValue(12000);
  CoinCounterDisplay* counter = Build();
  const struct {
    const char* locale;
    const char* text;
  } cases[] = {{"en", "12,000"}, {"pt", "12.000"}, {"es", "12.000"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale(c.locale));
    counter->UpdateUI();
    EXPECT_EQ(text->text, c.text) << c.locale;
  }
  // These settings are shared by the whole process, so they are dropped for later tests.
  engine::LocalizationSettings::Reset();
}

}  // namespace
}  // namespace lastpiece
