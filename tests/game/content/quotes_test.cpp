/*
 * Checks the quote list against the string tables of the listed languages, and the list reader
 * against faulty input. The first test looks up the quote keys in each language and compares the
 * number of distinct texts with the number of keys. The second writes small lists to a temporary
 * folder and expects ContentError, then tries the largest list allowed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/localization/localization_settings.h"
#include "engine/localization/string_tables.h"
#include "puzzle/content_error.h"
#include "shell/quote_list.h"

namespace lastpiece {
namespace {

const std::filesystem::path kContent = LP_CONTENT_DIR;

TEST(QuotesTest, EveryLanguageHasEveryQuoteOfItsOwn) {
  const QuoteList quotes = LoadQuoteList(kContent / "quotes.json");
  EXPECT_GE(quotes.keys.size(), 20u);
  for (const engine::Locale& locale : engine::LoadLocaleList(kContent / "locales.json")) {
    SCOPED_TRACE(locale.code);
    const engine::StringTables tables =
        engine::StringTables::Load(kContent / "strings" / (locale.code + ".json"), locale.code);
    std::set<std::string> texts;
    for (const std::string& key : quotes.keys) {
      const std::string* text = tables.Find(quotes.table, key);
      // ASSERT, because the text is dereferenced next.
      ASSERT_NE(text, nullptr) << key;
      EXPECT_FALSE(text->empty()) << key;
      texts.insert(*text);
    }
    // Equal texts collapse in the set, so two keys with the same words leave it smaller than the
    // key list.
    EXPECT_EQ(texts.size(), quotes.keys.size()) << "a quote repeats";
  }
}

// A list of `count` distinct keys.
std::string ManyQuotes(std::size_t count) {
  std::string keys;
  for (std::size_t i = 0; i < count; ++i) {
    // A count of 2 gives "q0", "q1"; the comma goes before each key but the first.
    keys += (i == 0 ? "\"q" : ", \"q") + std::to_string(i) + "\"";
  }
  return R"({"table": "Quotes", "keys": [)" + keys + "]}";
}

TEST(QuotesTest, AFaultyQuoteListStopsTheLoad) {
  // The process id keeps test processes that run at the same time out of each other's files.
  const auto folder = std::filesystem::path(::testing::TempDir()) /
                      ("lastpiece-quotes-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const struct {
    const char* name;
    std::string json;
  } cases[] = {
      {"not json", "{"},
      {"no table", R"({"keys": ["a"]})"},
      {"keys not a list", R"({"table": "Quotes", "keys": "a"})"},
      {"an empty key", R"({"table": "Quotes", "keys": [""]})"},
      {"a repeated key", R"({"table": "Quotes", "keys": ["a", "a"]})"},
      {"too many", ManyQuotes(kMaxQuotes + 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = folder / "quotes.json";
    std::ofstream(file) << c.json;
    EXPECT_THROW(LoadQuoteList(file), ContentError);
  }
  EXPECT_THROW(LoadQuoteList(folder / "missing.json"), ContentError);
  // Together with the case of one key more, this pins the limit as inclusive.
  std::ofstream(folder / "quotes.json") << ManyQuotes(kMaxQuotes);
  EXPECT_EQ(LoadQuoteList(folder / "quotes.json").keys.size(), kMaxQuotes);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lastpiece
