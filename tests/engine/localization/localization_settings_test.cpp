/*
 * Drives the static localization settings from loading, through locale selection and text lookup,
 * to reset, using JSON files written by the fixture. Loading fills the locale list and selects its
 * first entry, which completes the shared operation; selection then decides which table answers a
 * lookup and notifies listeners. Failures are checked through both the operation's error and the
 * captured log. Because the state is static, a second load has an effect only after a reset.
 */
#include "engine/localization/localization_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "localization_fixture.h"

namespace engine {
namespace {

using localization_testing::LocalizationTest;

class LocalizationSettingsTest : public LocalizationTest {};

TEST_F(LocalizationSettingsTest, InitializeLoadsEveryLocaleAndSelectsTheFirst) {
  EXPECT_FALSE(LocalizationSettings::Initialization().isDone());
  EXPECT_FALSE(LocalizationSettings::IsReady());
  InitializationOperation& operation = InitializeThreeLocales();
  EXPECT_TRUE(operation.isDone());
  EXPECT_TRUE(operation.succeeded()) << operation.error();
  // The returned operation and the one Initialization() gives are the same object, so code that
  // asked earlier sees the outcome of a later load.
  EXPECT_EQ(&operation, &LocalizationSettings::Initialization());
  EXPECT_EQ(LocalizationSettings::AvailableLocales(),
            (std::vector<Locale>{{"en", "English"}, {"pt", "Português"}, {"es", "Español"}}));
  EXPECT_EQ(LocalizationSettings::SelectedLocale(), "en");
  EXPECT_TRUE(LocalizationSettings::IsReady());
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("menu", "play"), "Play");
  // A complete load is silent, which lets other tests count log lines without subtracting any for
  // start-up.
  EXPECT_TRUE(logged_.empty());
}

TEST_F(LocalizationSettingsTest, CompletionCallbacksRunAtCompletionOrAtOnceWhenDone) {
  std::vector<std::string> seen;
  LocalizationSettings::Initialization().OnCompleted([&](const InitializationOperation& op) {
    // The flag is printed as 0 or 1 and the selected code follows it, so "early 1en" proves that
    // the first locale was already selected when the callback ran.
    seen.push_back("early " + std::to_string(op.isDone()) + LocalizationSettings::SelectedLocale());
  });
  EXPECT_TRUE(seen.empty());
  // The operation is already done here, so the callback must run inside OnCompleted; no later
  // event would trigger it.
  InitializeThreeLocales().OnCompleted([&](const InitializationOperation& op) {
    seen.push_back("late " + std::to_string(op.isDone()));
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"early 1en", "late 1"}));
}

TEST_F(LocalizationSettingsTest, SecondInitializeLoadsNothingAndReturnsTheSameOperation) {
  InitializationOperation& first = InitializeThreeLocales();
  LocalizationSettings::SetSelectedLocale("pt");
  // If the second call read the files again, the lookup below would give "Outro" instead of
  // "Jogar", and the selection would return to the first locale, "en".
  Write("strings/pt.json", R"({"locale": "pt", "tables": {"menu": {"play": "Outro"}}})");
  EXPECT_EQ(&LocalizationSettings::Initialize(dir_), &first);
  EXPECT_EQ(LocalizationSettings::SelectedLocale(), "pt");
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("menu", "play"), "Jogar");
  EXPECT_EQ(LoggedCount("already initialised"), 1);
}

TEST_F(LocalizationSettingsTest, SelectingRaisesListenersInOrderOnlyOnAChange) {
  InitializeThreeLocales();
  std::vector<std::string> calls;
  LocalizationSettings::AddSelectedLocaleChanged([&](const std::string& code) {
    // The listener looks up a text while it is being called. Getting "Jugar" shows that the
    // selection changes before listeners are told, so they can refresh their texts directly.
    calls.push_back("a:" + code + ":" + LocalizationSettings::GetLocalizedString("menu", "play"));
  });
  LocalizationSettings::AddSelectedLocaleChanged(
      [&](const std::string& code) { calls.push_back("b:" + code); });
  EXPECT_TRUE(LocalizationSettings::SetSelectedLocale("es"));
  EXPECT_EQ(LocalizationSettings::SelectedLocale(), "es");
  // Selecting the current locale again succeeds but raises nothing, so the list below holds one
  // call for each listener.
  EXPECT_TRUE(LocalizationSettings::SetSelectedLocale("es"));
  EXPECT_EQ(calls, (std::vector<std::string>{"a:es:Jugar", "b:es"}));
}

TEST_F(LocalizationSettingsTest, UnknownLocaleIsLoggedAndChangesNothing) {
  InitializeThreeLocales();
  LocalizationSettings::SetSelectedLocale("pt");
  int calls = 0;
  LocalizationSettings::AddSelectedLocaleChanged([&](const std::string&) { ++calls; });
  // Codes must match exactly: "PT" is refused although "pt" is listed, and the empty code is
  // unknown like the others.
  for (std::string_view code : {"fr", "", "PT", "../en"}) {
    // Clearing the lines on each pass ties the count of 1 to the code just tried.
    logged_.clear();
    EXPECT_FALSE(LocalizationSettings::SetSelectedLocale(code)) << code;
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), "pt");
    EXPECT_EQ(LoggedCount("Unknown locale \"" + std::string(code) + "\""), 1) << code;
  }
  EXPECT_EQ(calls, 0);
}

TEST_F(LocalizationSettingsTest, SelectingBeforeInitializeFails) {
  // No locale has been loaded yet, so even a code that would be valid later is refused and the
  // selection stays empty.
  EXPECT_FALSE(LocalizationSettings::SetSelectedLocale("en"));
  EXPECT_EQ(LocalizationSettings::SelectedLocale(), "");
}

TEST_F(LocalizationSettingsTest, ListenersRemovedDuringARaiseAreSkippedAndFailuresLogged) {
  InitializeThreeLocales();
  std::vector<std::string> calls;
  // The first listener captures this variable by reference because the id exists only after the
  // second listener has been added. The value is filled in before the raise reads it.
  int second = 0;
  LocalizationSettings::AddSelectedLocaleChanged([&](const std::string&) {
    calls.push_back("first");
    LocalizationSettings::RemoveSelectedLocaleChanged(second);
  });
  second = LocalizationSettings::AddSelectedLocaleChanged(
      [&](const std::string&) { calls.push_back("second"); });
  // The exception must be caught around each listener: it is logged, the call to select returns
  // normally, and the fourth listener still runs.
  LocalizationSettings::AddSelectedLocaleChanged(
      [&](const std::string&) -> void { throw std::runtime_error("boom"); });
  LocalizationSettings::AddSelectedLocaleChanged(
      [&](const std::string&) { calls.push_back("fourth"); });
  LocalizationSettings::RemoveSelectedLocaleChanged(9999);  // absent: harmless
  LocalizationSettings::SetSelectedLocale("pt");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "fourth"}));
  EXPECT_EQ(LoggedCount("boom"), 1);
}

// The lookup tries the selected locale, then English, then returns the key itself. For example,
// "quit" is absent from the Portuguese table, so "pt" gives "Quit", while "absent" exists nowhere
// and comes back as "absent". An unknown table is treated like an unknown key.
TEST_F(LocalizationSettingsTest, TextsFallBackToEnglishThenToTheKeyLoggingEachOnce) {
  InitializeThreeLocales();
  struct Case {
    std::string_view locale, table, key, expected;
  };
  for (const Case& c : std::initializer_list<Case>{{"pt", "menu", "play", "Jogar"},
                                                   {"pt", "menu", "quit", "Quit"},
                                                   {"es", "menu", "quit", "Quit"},
                                                   {"en", "menu", "quit", "Quit"},
                                                   {"pt", "menu", "absent", "absent"},
                                                   {"en", "menu", "absent", "absent"},
                                                   {"pt", "nosuchtable", "play", "play"}}) {
    LocalizationSettings::SetSelectedLocale(c.locale);
    // Three lookups per case show that repeats add no further log lines.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(LocalizationSettings::GetLocalizedString(c.table, c.key), c.expected)
          << c.locale << " " << c.table << "/" << c.key;
    }
  }
  EXPECT_EQ(LoggedCount("menu/quit is missing in \"pt\"; English shown"), 1);
  EXPECT_EQ(LoggedCount("menu/quit is missing in \"es\"; English shown"), 1);
  // This key is asked for under both "pt" and "en" yet logged once, since the message names no
  // locale. A text missing only in a translation is logged once per locale, as the two "quit"
  // lines show.
  EXPECT_EQ(LoggedCount("menu/absent is missing; the key is shown"), 1);
  EXPECT_EQ(LoggedCount("nosuchtable/play is missing; the key is shown"), 1);
  // Seven cases of three lookups make 21 calls but only four lines: two for "quit", one for
  // "absent" and one for the unknown table.
  EXPECT_EQ(logged_.size(), 4u);
}

TEST_F(LocalizationSettingsTest, ArgumentsAreFilledInTheSelectedCulture) {
  InitializeThreeLocales();
  // The same number is grouped by the selected locale's rules, so 12000 becomes "12,000" in
  // English and "12.000" in Portuguese.
  const std::vector<FormatArg> args{12000};
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("menu", "coins", args), "12,000 coins");
  LocalizationSettings::SetSelectedLocale("pt");
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("menu", "coins", args), "12.000 moedas");
  // Without arguments a text is shown as it stands, braces included.
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("menu", "coins"), "{0:N0} moedas");
}

TEST_F(LocalizationSettingsTest, TextsAskedBeforeInitializeShowTheKey) {
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("menu", "play"), "play");
  // The repeated call checks that the warning about an unselected locale is written once, not on
  // each lookup.
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("menu", "play"), "play");
  EXPECT_EQ(LoggedCount("before a locale is selected"), 1);
}

TEST_F(LocalizationSettingsTest, MalformedLocaleFileFallsBackToEnglishAndIsReported) {
  WriteThreeLocales();
  // The comma before the closing brace makes this invalid JSON, so the whole file is rejected,
  // including the readable "play" entry.
  Write("strings/pt.json", R"({"locale": "pt", "tables": {"menu": {"play": "Jogar",}}})");
  InitializationOperation& operation = LocalizationSettings::Initialize(dir_);
  EXPECT_TRUE(operation.isDone());
  EXPECT_FALSE(operation.succeeded());
  EXPECT_NE(operation.error().find("pt.json: malformed JSON"), std::string::npos)
      << operation.error();
  EXPECT_EQ(LoggedCount("pt.json: malformed JSON"), 1);
  // A locale whose file failed stays in the list and can be selected. Its texts come from English,
  // and the other locales keep their own.
  ASSERT_TRUE(LocalizationSettings::SetSelectedLocale("pt"));
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("menu", "play"), "Play");
  ASSERT_TRUE(LocalizationSettings::SetSelectedLocale("es"));
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("menu", "play"), "Jugar");
}

TEST_F(LocalizationSettingsTest, MissingLocaleFilesAreEachReported) {
  WriteThreeLocales();
  std::filesystem::remove(dir_ / "strings/pt.json");
  std::filesystem::remove(dir_ / "strings/es.json");
  InitializationOperation& operation = LocalizationSettings::Initialize(dir_);
  EXPECT_TRUE(operation.isDone());
  EXPECT_NE(operation.error().find("pt.json: cannot be opened"), std::string::npos);
  // Loading goes on after the first missing file, and the messages are joined by a line break.
  // Stopping early would hide the Spanish failure.
  EXPECT_NE(operation.error().find("\n"), std::string::npos);
  EXPECT_NE(operation.error().find("es.json: cannot be opened"), std::string::npos);
  // The list comes from locales.json alone, so missing string files do not shorten it.
  EXPECT_EQ(LocalizationSettings::AvailableLocales().size(), 3u);
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("menu", "play"), "Play");
}

TEST_F(LocalizationSettingsTest, FaultyLocaleListLeavesNoLocaleButCompletes) {
  for (std::string_view list : {"[{\"code\": \"en\"", "[]"}) {
    // Without this reset the second pass would get the finished operation of the first, and its
    // list would not be read.
    LocalizationSettings::Reset();
    Write("locales.json", list);
    bool completed = false;
    LocalizationSettings::Initialization().OnCompleted(
        [&](const InitializationOperation&) { completed = true; });
    InitializationOperation& operation = LocalizationSettings::Initialize(dir_);
    // Completion means that loading has ended, not that it worked. Callbacks also run on failure,
    // so they have to check succeeded().
    EXPECT_TRUE(completed) << list;
    EXPECT_FALSE(operation.succeeded()) << list;
    EXPECT_NE(operation.error().find("locales.json"), std::string::npos) << operation.error();
    EXPECT_TRUE(LocalizationSettings::AvailableLocales().empty());
    EXPECT_FALSE(LocalizationSettings::IsReady());
    EXPECT_FALSE(LocalizationSettings::SetSelectedLocale("en"));
  }
}

TEST_F(LocalizationSettingsTest, ResetForgetsLocalesSelectionListenersAndTheOperation) {
  InitializeThreeLocales();
  int calls = 0;
  LocalizationSettings::AddSelectedLocaleChanged([&](const std::string&) { ++calls; });
  LocalizationSettings::Reset();
  EXPECT_FALSE(LocalizationSettings::Initialization().isDone());
  EXPECT_TRUE(LocalizationSettings::AvailableLocales().empty());
  EXPECT_EQ(LocalizationSettings::SelectedLocale(), "");
  // Loading again and changing the locale gives a surviving listener a chance to run; the count
  // stays 0 because the reset dropped it.
  InitializeThreeLocales();
  LocalizationSettings::SetSelectedLocale("es");
  EXPECT_EQ(calls, 0);
}

TEST(ShippedContent, ListsEnglishPortugueseAndSpanishInThatOrder) {
  // The path is built from this source file's location, so the source tree must be present when
  // the test runs.
  const std::filesystem::path content =
      std::filesystem::path(__FILE__).parent_path() / "../../../content";
  // The order matters because the first listed locale is the one selected after loading.
  EXPECT_EQ(LoadLocaleList(content / "locales.json"),
            (std::vector<Locale>{{"en", "English"}, {"pt", "Português"}, {"es", "Español"}}));
  EXPECT_NO_THROW(StringTables::Load(content / "strings/en.json", "en"));
}

}  // namespace
}  // namespace engine
