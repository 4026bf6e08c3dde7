/*
 * Checks how numbers and patterns become text under each locale's separators, and how text is put
 * in upper case. FormatNumber handles one value and specifier, FormatWith fills the placeholders
 * of a pattern for a given culture, and Format does the same for the currently selected locale.
 * Input that cannot be used is logged and still gives a readable result instead of an exception.
 * Most checks are tables of cases, and tests that read the log use the fixture.
 */
#include "engine/localization/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/localization/text_case.h"
#include "localization_fixture.h"

namespace engine {
namespace {

using localization_testing::LocalizationTest;

TEST(FormatNumber, WritesEachLocalesSeparators) {
  struct Case {
    double value;
    std::string_view specifier;
    std::string_view en, pt, es;
  };
  // N followed by a digit groups thousands and fixes the decimals: 1234.5678 with N2 gives
  // "1,234.57", or "1.234,57" in Portuguese. A 0 always writes a digit, so 7 with "00" gives "07";
  // a # writes one only when needed, so 3 with "0.##" gives "3". Padding sets a minimum and cuts
  // nothing: 123 stays "123".
  for (const Case& c : std::initializer_list<Case>{
           {0, "N0", "0", "0", "0"},
           {999, "N0", "999", "999", "999"},
           {1234, "N0", "1,234", "1.234", "1.234"},
           {12000, "N0", "12,000", "12.000", "12.000"},
           {1234567, "N0", "1,234,567", "1.234.567", "1.234.567"},
           {-1234, "N0", "-1,234", "-1.234", "-1.234"},
           {1234.5, "N0", "1,235", "1.235", "1.235"},
           {1234.5678, "N2", "1,234.57", "1.234,57", "1.234,57"},
           {12.5, "0.0", "12.5", "12,5", "12,5"},
           {100, "0.0", "100.0", "100,0", "100,0"},
           {0, "0.0", "0.0", "0,0", "0,0"},
           {1.5, "0.##", "1.5", "1,5", "1,5"},
           {3, "0.##", "3", "3", "3"},
           {1234567.891, "#,##0.00", "1,234,567.89", "1.234.567,89", "1.234.567,89"},
           {7, "00", "07", "07", "07"},
           {123, "00", "123", "123", "123"},
           {12.5, "", "12.5", "12,5", "12,5"}}) {
    EXPECT_EQ(FormatNumber(c.value, c.specifier, "en"), c.en) << c.value << " " << c.specifier;
    EXPECT_EQ(FormatNumber(c.value, c.specifier, "pt"), c.pt) << c.value << " " << c.specifier;
    EXPECT_EQ(FormatNumber(c.value, c.specifier, "es"), c.es) << c.value << " " << c.specifier;
  }
}

TEST(FormatNumber, RoundsHalvesAwayFromZeroOnFifteenSignificantDigits) {
  struct Case {
    double value;
    std::string_view specifier;
    std::string_view expected;
  };
  // The double nearest 2.675 lies slightly below it, so rounding its exact value would give 2.67.
  // Reducing it to fifteen significant digits first restores 2.675, which rounds to 2.68. Rounding
  // can carry into a new digit, as 99.95 becomes "100.0", and a negative value that rounds to zero
  // loses its sign. The last case exceeds the range of a 64-bit integer.
  for (const Case& c : std::initializer_list<Case>{{0.05, "0.0", "0.1"},
                                                   {0.25, "0.0", "0.3"},
                                                   {-0.25, "0.0", "-0.3"},
                                                   {2.675, "0.00", "2.68"},
                                                   {66.66666, "0.0", "66.7"},
                                                   {99.95, "0.0", "100.0"},
                                                   {9.5, "00", "10"},
                                                   {0.5, "N0", "1"},
                                                   {-0.04, "0.0", "0.0"},
                                                   {0.0004, "0.0", "0.0"},
                                                   {1e20, "N0", "100,000,000,000,000,000,000"}}) {
    EXPECT_EQ(FormatNumber(c.value, c.specifier, "en"), c.expected)
        << c.value << " " << c.specifier;
  }
}

TEST(FormatNumber, UnknownLanguagesUseEnglishRulesAndRegionsFollowTheirLanguage) {
  EXPECT_EQ(FormatNumber(1234.5, "N1", "de"), "1,234.5");
  EXPECT_EQ(FormatNumber(1234.5, "N1", ""), "1,234.5");
  // Only the language part before the hyphen picks the separators, so a regional code needs no
  // rules of its own.
  EXPECT_EQ(FormatNumber(1234.5, "N1", "pt-BR"), "1.234,5");
}

TEST(FormatNumber, NotANumberAndInfinityAreWrittenInWords) {
  // These values have no digits to lay out, so the word is written whatever the specifier.
  EXPECT_EQ(FormatNumber(std::nan(""), "0.0", "en"), "NaN");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), "N0", "en"), "Infinity");
  EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "", "en"), "-Infinity");
}

class FormatLogTest : public LocalizationTest {};

TEST_F(FormatLogTest, UnknownSpecifierWritesThePlainFormAndIsLogged) {
  // The value is still shown when the specifier is not understood: the result equals that of an
  // empty specifier, and the log names the one refused.
  EXPECT_EQ(FormatNumber(12.5, "0.0%", "en"), "12.5");
  EXPECT_EQ(LoggedCount("unknown format \"0.0%\""), 1);
}

TEST(FormatWith, FillsPlaceholdersInTheCulture) {
  const NumberCulture& en = NumberCulture::For("en");
  const NumberCulture& pt = NumberCulture::For("pt");
  struct Case {
    // The case holds a reference, so the culture it names must outlive the list of cases.
    const NumberCulture& culture;
    std::string_view pattern;
    std::vector<FormatArg> args;
    std::string_view expected;
  };
  // Placeholders may repeat or come in any order, and doubled braces stand for single ones. A
  // number without a specifier is not grouped, so 1234567 stays as it is, but it does use the
  // culture's decimal mark. The float 0.1f must print as "0.1"; widened to double and written with
  // fifteen digits it would read 0.100000001490116. Text arguments ignore a specifier.
  const std::vector<Case> cases = {
      {en, "{0:00}:{1:00}", {2, 5}, "02:05"},
      {en, "{0:00}:{1:00}", {100, 0}, "100:00"},
      {en, "{0:00}:{1:00}", {0, 0}, "00:00"},
      {en, "({0} #{1:0}) - {2:00}:{3:00}", {"Puzzle", 5, 1, 15}, "(Puzzle #5) - 01:15"},
      {en, "{0} ({1:0.0}%)", {"3/8", 37.5}, "3/8 (37.5%)"},
      {pt, "{0} ({1:0.0}%)", {"3/8", 37.5}, "3/8 (37,5%)"},
      {pt, "{0:N0}", {12000}, "12.000"},
      {en, "{0:0.##} {1}", {1.5, "KB"}, "1.5 KB"},
      {en, "{1}{0}{1}", {"a", "b"}, "bab"},
      {en, "{0}", {-42}, "-42"},
      {en, "{0}", {123456789012ull}, "123456789012"},
      {en, "{0}", {1234567}, "1234567"},
      {pt, "{0}", {12.5}, "12,5"},
      {en, "{0}", {0.1f}, "0.1"},
      {en, "{0:N0}", {"text ignores specifiers"}, "text ignores specifiers"},
      {en, "{{0}} is {0}", {7}, "{0} is 7"},
      {en, "no placeholders", {}, "no placeholders"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatWith(c.culture, c.pattern, c.args), c.expected) << c.pattern;
  }
}

TEST_F(FormatLogTest, BadPlaceholdersAreWrittenAsTheyStandAndLogged) {
  const NumberCulture& en = NumberCulture::For("en");
  struct Case {
    std::string_view pattern;
    std::string_view expected;
  };
  const std::vector<FormatArg> one{5};
  // One bad placeholder does not stop the rest: "{x} and {0}" still gives "{x} and 5". Index 1 is
  // out of range because there is a single argument. With "{0:abc}" the whole placeholder stays,
  // unlike FormatNumber, which falls back to the plain number.
  for (const Case& c : std::initializer_list<Case>{{"{1} left", "{1} left"},
                                                   {"{x} and {0}", "{x} and 5"},
                                                   {"{} and {0}", "{} and 5"},
                                                   {"{-1}", "{-1}"},
                                                   {"{0:abc}", "{0:abc}"},
                                                   {"open {0", "open {0"},
                                                   {"close } {0}", "close } 5"}}) {
    // Each pattern has one fault, so clearing the log first lets the count prove exactly one line
    // per fault.
    logged_.clear();
    EXPECT_EQ(FormatWith(en, c.pattern, one), c.expected) << c.pattern;
    EXPECT_EQ(LoggedCount("Format: cannot fill"), 1) << c.pattern;
  }
}

TEST_F(FormatLogTest, FormatUsesTheSelectedLocalesCulture) {
  EXPECT_EQ(Format("{0:0.0}", 12.5), "12.5");  // English before any locale is selected
  InitializeThreeLocales();
  ASSERT_TRUE(LocalizationSettings::SetSelectedLocale("es"));
  // The same call now writes a decimal comma and a grouping dot, so the culture is looked up on
  // each call and not fixed at the first.
  EXPECT_EQ(Format("{0:0.0} {1:N0}", 12.5, 1234), "12,5 1.234");
  EXPECT_EQ(Format("plain"), "plain");
}

TEST(UpperCase, RaisesAsciiAndLatinLettersOnly) {
  struct Case {
    std::string_view text;
    std::string_view expected;
  };
  // Accented letters take two bytes in UTF-8, so raising single ASCII bytes is not enough. The
  // division sign sits among the lower-case Latin letters but is no letter and must stay. The
  // letter "ß" also stays, as its usual upper form is two letters, and "ÿ" needs its own rule
  // because its capital lies outside the block that holds the others.
  for (const Case& c : std::initializer_list<Case>{{"Easy", "EASY"},
                                                   {"fácil", "FÁCIL"},
                                                   {"intermediário", "INTERMEDIÁRIO"},
                                                   {"ação difícil", "AÇÃO DIFÍCIL"},
                                                   {"niño über", "NIÑO ÜBER"},
                                                   {"àâêôõ", "ÀÂÊÔÕ"},
                                                   {"ÿ", "Ÿ"},
                                                   {"straße", "STRAßE"},
                                                   {"÷ 1+2 #4", "÷ 1+2 #4"},
                                                   {"ALREADY", "ALREADY"},
                                                   {"", ""}}) {
    EXPECT_EQ(UpperCase(c.text), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace engine
