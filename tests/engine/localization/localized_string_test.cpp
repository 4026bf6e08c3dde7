/*
 * Checks a string object that names a table entry and passes its current text to handlers. A
 * handler is called when it is added if a locale is selected, and again on each locale change or
 * explicit refresh. The tests compare the recorded texts in order, so an extra or missing call
 * shows up as well as a wrong text. They also cover changes made during a raise, such as removing
 * a handler or destroying the string, and what a copy carries over.
 */
#include "engine/localization/localized_string.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "localization_fixture.h"

namespace engine {
namespace {

using localization_testing::LocalizationTest;

class LocalizedStringTest : public LocalizationTest {
 protected:
  // Adds a handler that records every text it receives.
  int Follow(LocalizedString& text, std::vector<std::string>& received) {
    // The handler keeps a reference to the vector, so the vector must exist whenever the string
    // may raise. The returned id is what removal needs.
    return text.AddStringChanged([&received](const std::string& s) { received.push_back(s); });
  }
};

TEST_F(LocalizedStringTest, ReadsItsEntryInTheSelectedLocale) {
  InitializeThreeLocales();
  const LocalizedString play("menu", "play");
  EXPECT_EQ(play.table(), "menu");
  EXPECT_EQ(play.entry(), "play");
  EXPECT_EQ(play.GetLocalizedString(), "Play");
  LocalizationSettings::SetSelectedLocale("pt");
  EXPECT_EQ(play.GetLocalizedString(), "Jogar");
  // The Portuguese table lacks this entry, so the object gives the same English fallback as a
  // direct lookup.
  EXPECT_EQ(LocalizedString("menu", "quit").GetLocalizedString(), "Quit");
}

TEST_F(LocalizedStringTest, EmptyReferenceHasAnEmptyTextAndLogsNothing) {
  InitializeThreeLocales();
  LocalizedString empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_FALSE(LocalizedString("menu", "play").IsEmpty());
  std::vector<std::string> received;
  Follow(empty, received);
  // The handler is still called at once, with an empty text. No lookup is reported as missing, so
  // an unset reference does not fill the log.
  EXPECT_EQ(received, (std::vector<std::string>{""}));
  EXPECT_TRUE(logged_.empty());
}

TEST_F(LocalizedStringTest, HandlerGetsTheTextAtOnceAndAfterEachLocaleChange) {
  InitializeThreeLocales();
  LocalizedString play("menu", "play");
  std::vector<std::string> received;
  Follow(play, received);
  EXPECT_EQ(received, (std::vector<std::string>{"Play"}));
  LocalizationSettings::SetSelectedLocale("pt");
  LocalizationSettings::SetSelectedLocale("pt");  // no change, no call
  LocalizationSettings::SetSelectedLocale("es");
  LocalizationSettings::SetSelectedLocale("xx");  // unknown, no call
  EXPECT_EQ(received, (std::vector<std::string>{"Play", "Jogar", "Jugar"}));
}

TEST_F(LocalizedStringTest, HandlersAddedBeforeInitializeGetTheTextWhenLoadingEnds) {
  LocalizedString play("menu", "play");
  std::vector<std::string> received;
  Follow(play, received);
  // With no locale selected, neither adding a handler nor refreshing calls it; otherwise it would
  // receive the bare key "play".
  play.RefreshString();
  EXPECT_TRUE(received.empty());
  InitializeThreeLocales();
  // The handler is called once, during loading, with the text of the first locale. A caller may
  // therefore subscribe before the content is ready.
  EXPECT_EQ(received, (std::vector<std::string>{"Play"}));
}

TEST_F(LocalizedStringTest, RefreshCallsEveryHandlerBeforeItReturns) {
  InitializeThreeLocales();
  LocalizationSettings::SetSelectedLocale("es");
  LocalizedString play("menu", "play");
  std::vector<std::string> first, second;
  Follow(play, first);
  Follow(play, second);
  play.RefreshString();
  // Each handler has two entries: one from being added and one from the refresh.
  EXPECT_EQ(first, (std::vector<std::string>{"Jugar", "Jugar"}));
  EXPECT_EQ(second, (std::vector<std::string>{"Jugar", "Jugar"}));
}

// The read-at-once pattern of callers that want a text now: subscribe, refresh, unsubscribe.
TEST_F(LocalizedStringTest, SubscribeRefreshUnsubscribeReadsTheCurrentText) {
  LocalizedString name("menu", "play");
  auto readNow = [&name](const std::string& previous) {
    std::string last = previous;
    const int id = name.AddStringChanged([&last](const std::string& s) { last = s; });
    name.RefreshString();
    // The handler refers to the local variable above, so it must be removed before the function
    // returns, or a later raise would write to a dead variable.
    name.RemoveStringChanged(id);
    return last;
  };
  EXPECT_EQ(readNow("old name"), "old name");  // no locale yet: the previous text stays
  InitializeThreeLocales();
  EXPECT_EQ(readNow("old name"), "Play");
  LocalizationSettings::SetSelectedLocale("pt");
  EXPECT_EQ(readNow("old name"), "Jogar");
  // The function ran three times and left no handler behind, so repeated reads do not pile up
  // subscriptions.
  EXPECT_FALSE(name.HasStringChangedHandlers());
}

TEST_F(LocalizedStringTest, RemovedHandlersAreNotCalledAgain) {
  InitializeThreeLocales();
  LocalizedString play("menu", "play");
  std::vector<std::string> kept, removed;
  const int id = Follow(play, removed);
  Follow(play, kept);
  play.RemoveStringChanged(id);
  play.RemoveStringChanged(id);    // twice: harmless
  play.RemoveStringChanged(4242);  // unknown: harmless
  LocalizationSettings::SetSelectedLocale("pt");
  play.RefreshString();
  // The removed handler has only the text from when it was added. The kept one also has "Jogar"
  // twice, from the locale change and from the refresh.
  EXPECT_EQ(removed, (std::vector<std::string>{"Play"}));
  EXPECT_EQ(kept, (std::vector<std::string>{"Play", "Jogar", "Jogar"}));
}

TEST_F(LocalizedStringTest, StringWithoutHandlersStopsFollowingLocaleChanges) {
  InitializeThreeLocales();
  LocalizedString play("menu", "play");
  std::vector<std::string> received;
  // Follow runs first and delivers "Play"; its id is then removed, leaving the string without
  // handlers.
  play.RemoveStringChanged(Follow(play, received));
  LocalizationSettings::SetSelectedLocale("pt");
  // The change to "pt" reached nobody, so "Jogar" comes from adding this handler. "Jugar" then
  // shows that the string follows locale changes again.
  Follow(play, received);
  LocalizationSettings::SetSelectedLocale("es");
  EXPECT_EQ(received, (std::vector<std::string>{"Play", "Jogar", "Jugar"}));
}

TEST_F(LocalizedStringTest, HandlerMayRemoveAnotherWhileHandlersRun) {
  InitializeThreeLocales();
  std::vector<std::string> calls;
  LocalizedString play("menu", "play");
  // Adding a handler calls it at once, before the second id is known. The flag holds back the
  // removal until the refresh under test.
  bool armed = false;
  int second = 0;
  play.AddStringChanged([&](const std::string&) {
    if (armed) play.RemoveStringChanged(second);
    calls.push_back("first");
  });
  second = play.AddStringChanged([&](const std::string&) { calls.push_back("second"); });
  // Drops the calls made while adding, so the list covers the refresh alone.
  calls.clear();
  armed = true;
  play.RefreshString();
  // The removal takes effect within the running raise: the second handler was still due when the
  // first one removed it, and it is skipped.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(LocalizedStringTest, HandlerMayDestroyItsOwnStringWhileHandlersRun) {
  InitializeThreeLocales();
  std::vector<std::string> calls;
  auto owned = std::make_unique<LocalizedString>("menu", "play");
  owned->AddStringChanged([&](const std::string& s) {
    // Resetting the pointer destroys the string while it is still calling its handlers. The raise
    // must not touch the string's members afterwards, and the remaining handler is skipped, so
    // "Jugar" is never recorded.
    if (s == "Jugar") owned.reset();
  });
  owned->AddStringChanged([&](const std::string& s) { calls.push_back(s); });
  LocalizationSettings::SetSelectedLocale("es");
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"Play"}));
  // A further change checks that the destroyed string is no longer registered with the settings.
  LocalizationSettings::SetSelectedLocale("pt");
  EXPECT_EQ(calls, (std::vector<std::string>{"Play"}));
}

TEST_F(LocalizedStringTest, DestroyedStringsAreNotCalledOnLocaleChange) {
  InitializeThreeLocales();
  std::vector<std::string> received;
  {
    LocalizedString play("menu", "play");
    Follow(play, received);
  }
  // The string left scope before this change. Its destruction must have ended its registration, or
  // the settings would call into a dead object.
  LocalizationSettings::SetSelectedLocale("pt");
  EXPECT_EQ(received, (std::vector<std::string>{"Play"}));
}

TEST_F(LocalizedStringTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
  InitializeThreeLocales();
  LocalizedString play("menu", "play");
  std::vector<std::string> received;
  play.AddStringChanged([](const std::string&) -> void { throw std::runtime_error("bad label"); });
  Follow(play, received);
  play.RefreshString();
  EXPECT_EQ(received, (std::vector<std::string>{"Play", "Play"}));
  // The handler throws once when it is added and once at the refresh. Both exceptions are caught
  // and logged, so AddStringChanged itself does not throw.
  EXPECT_EQ(LoggedCount("bad label"), 2);
}

TEST_F(LocalizedStringTest, ArgumentsFillTheTextInTheSelectedCulture) {
  InitializeThreeLocales();
  LocalizedString coins("menu", "coins");
  coins.SetArguments({1234});
  std::vector<std::string> received;
  Follow(coins, received);
  LocalizationSettings::SetSelectedLocale("pt");
  coins.SetArguments({5});  // taken at the next refresh
  // There is no third text, because setting arguments raises nothing. The number 5 appears only
  // after the refresh.
  EXPECT_EQ(received, (std::vector<std::string>{"1,234 coins", "1.234 moedas"}));
  coins.RefreshString();
  EXPECT_EQ(received.back(), "5 moedas");
  EXPECT_EQ(coins.arguments().size(), 1u);
}

TEST_F(LocalizedStringTest, CopiesTakeTheReferenceButNotTheHandlers) {
  InitializeThreeLocales();
  LocalizedString coins("menu", "coins");
  coins.SetArguments({3});
  std::vector<std::string> original;
  Follow(coins, original);

  LocalizedString copy = coins;
  // The arguments are copied along with the table and entry, so the copy formats "3 coins" without
  // further setup.
  EXPECT_EQ(copy.GetLocalizedString(), "3 coins");
  EXPECT_FALSE(copy.HasStringChangedHandlers());

  LocalizedString current("menu", "play");
  std::vector<std::string> followers;
  Follow(current, followers);
  current = copy;  // the handlers stay and get the new text at the next refresh
  EXPECT_EQ(current.entry(), "coins");
  current.RefreshString();
  EXPECT_EQ(followers, (std::vector<std::string>{"Play", "3 coins"}));

  LocalizationSettings::SetSelectedLocale("es");
  // The original and the assigned string each keep their own handlers, and both follow this
  // change.
  EXPECT_EQ(original, (std::vector<std::string>{"3 coins", "3 monedas"}));
  EXPECT_EQ(followers.back(), "3 monedas");
}

}  // namespace
}  // namespace engine
