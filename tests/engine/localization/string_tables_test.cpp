/*
 * Checks the reading of the two kinds of content file: the list of locales and the string tables
 * of one locale. Valid input becomes a list in file order or a table that is searched by table
 * name and key. Faulty input raises LocalizationError with a message naming the file and the
 * fault, so the cases compare message fragments as well as the exception type. The code check
 * comes first because locale codes also name the string files.
 */
#include "engine/localization/string_tables.h"

#include <gtest/gtest.h>

#include "localization_fixture.h"

namespace engine {
namespace {

using localization_testing::LocalizationTest;

// The accepted codes start with two or three letters and may add further parts after hyphens. So
// "fil" passes, while "e", "engl" and "e1" fail. Dots, slashes and underscores are refused, as are
// an empty last part, as in "pt-", and an overlong one.
TEST(LocaleCode, AcceptsLanguageTagsAndRefusesAnythingThatCouldEscapeAFileName) {
  struct Case {
    std::string_view code;
    bool valid;
  };
  for (const Case& c : std::initializer_list<Case>{{"en", true},
                                                   {"pt", true},
                                                   {"fil", true},
                                                   {"pt-BR", true},
                                                   {"zh-Hant-TW", true},
                                                   {"", false},
                                                   {"e", false},
                                                   {"engl", false},
                                                   {"pt-", false},
                                                   {"pt_BR", false},
                                                   {"../en", false},
                                                   {"en/..", false},
                                                   {"en.json", false},
                                                   {"e1", false},
                                                   {"pt-toolongsubtag", false}}) {
    EXPECT_EQ(IsValidLocaleCode(c.code), c.valid) << c.code;
  }
}

class LocaleListTest : public LocalizationTest {};

TEST_F(LocaleListTest, ReadsCodesAndTitlesInFileOrder) {
  // Spanish comes first here, so a loader that sorted by code would give the wrong order.
  Write("locales.json",
        R"([{"code": "es", "title": "Español"}, {"code": "en", "title": "English"}])");
  EXPECT_EQ(LoadLocaleList(dir_ / "locales.json"),
            (std::vector<Locale>{{"es", "Español"}, {"en", "English"}}));
}

TEST_F(LocaleListTest, RefusesFaultyListsWithAMessageNamingFileAndFault) {
  struct Case {
    std::string_view json;
    std::string_view fault;
  };
  // The cases go from broken JSON, through a wrong top-level type, to faults within an entry.
  // Entries are counted from 0 in messages. An empty file counts as malformed, while an empty
  // array is valid JSON but refused for listing nothing.
  for (const Case& c : std::initializer_list<Case>{
           {R"([{"code": "en", "title": "English"})", "malformed JSON"},
           {"", "malformed JSON"},
           {R"({"code": "en", "title": "English"})", "expected an array"},
           {"[]", "lists no locale"},
           {R"([{"code": "en"}])", "entry 0 needs a string \"code\" and a string \"title\""},
           {R"([{"code": 1, "title": "x"}])", "entry 0 needs"},
           {R"(["en"])", "entry 0 needs"},
           {R"([{"code": "../x", "title": "x"}])", "entry 0 has a bad code: ../x"},
           {R"([{"code": "en", "title": "a"}, {"code": "en", "title": "b"}])",
            "locale listed twice: en"}}) {
    // Each case overwrites the same file, so the message must name locales.json whatever the
    // fault.
    Write("locales.json", c.json);
    try {
      LoadLocaleList(dir_ / "locales.json");
      // Reached only when nothing was thrown; without it, a wrongly accepted list would pass
      // unnoticed.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const LocalizationError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("locales.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
  }
}

TEST_F(LocaleListTest, MissingFileIsAnError) {
  // A file that cannot be read raises the same exception type as a faulty one, so callers need one
  // handler for both.
  EXPECT_THROW(LoadLocaleList(dir_ / "absent.json"), LocalizationError);
}

TEST(StringTables, FindsEntriesByTableAndKey) {
  const StringTables tables = StringTables::Parse(
      R"({"locale": "pt", "name": "Português", "tables": {
          "menu": {"play": "Jogar", "empty": ""}, "pieces": {"king": "Rei"}}})",
      "pt", "pt.json");
  // The pointer is checked with an assertion that ends the test, because the next line
  // dereferences it.
  ASSERT_NE(tables.Find("menu", "play"), nullptr);
  EXPECT_EQ(*tables.Find("menu", "play"), "Jogar");
  EXPECT_EQ(*tables.Find("pieces", "king"), "Rei");
  // An entry with an empty text is found and gives a pointer to "", whereas a missing entry gives
  // null. Callers must test the pointer, not the text, to decide on a fallback.
  ASSERT_NE(tables.Find("menu", "empty"), nullptr);
  EXPECT_EQ(*tables.Find("menu", "empty"), "");
  // The key "king" exists, but in the table "pieces". Keys belong to their table and are not
  // searched for elsewhere.
  EXPECT_EQ(tables.Find("menu", "king"), nullptr);
  EXPECT_EQ(tables.Find("other", "play"), nullptr);
}

TEST(StringTables, NameIsOptionalAndTablesMayBeEmpty) {
  // The locale code and the "tables" object are required, but the object may be empty; lookups
  // then give null.
  const StringTables tables =
      StringTables::Parse(R"({"locale": "en", "tables": {}})", "en", "en.json");
  EXPECT_EQ(tables.Find("menu", "play"), nullptr);
}

TEST(StringTables, RefusesFaultyFilesWithAMessageNamingFileAndFault) {
  struct Case {
    std::string_view json;
    std::string_view fault;
  };
  // The cases check "locale", "name" and "tables" in turn, then single tables and entries. The
  // locale inside the file must match the expected code: a file holding "pt" is refused when "en"
  // is expected, which catches a file saved under the wrong name.
  for (const Case& c : std::initializer_list<Case>{
           {R"({"locale": "en", "tables": {)", "malformed JSON"},
           {"not json", "malformed JSON"},
           {"[]", "expected an object"},
           {R"({"tables": {}})", "needs a string \"locale\""},
           {R"({"locale": "pt", "tables": {}})", "holds locale \"pt\", expected \"en\""},
           {R"({"locale": "en", "name": 3, "tables": {}})", "\"name\" is not a string"},
           {R"({"locale": "en"})", "needs an object \"tables\""},
           {R"({"locale": "en", "tables": []})", "needs an object \"tables\""},
           {R"({"locale": "en", "tables": {"menu": "Play"}})", "table \"menu\" is not an object"},
           {R"({"locale": "en", "tables": {"menu": {"play": 1}}})",
            "entry \"play\" of table \"menu\" is not a string"}}) {
    try {
      StringTables::Parse(c.json, "en", "strings/en.json");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const LocalizationError& error) {
      const std::string message = error.what();
      // A search that may match only at position 0 tests for a prefix, so the message must begin
      // with the source name passed to Parse.
      EXPECT_EQ(message.rfind("strings/en.json: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace engine
