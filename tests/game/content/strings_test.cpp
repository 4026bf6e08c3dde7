#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace lastpiece {
namespace {

const std::filesystem::path kContent = LP_CONTENT_DIR;

nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

// Every listed locale must translate every English entry; a missing one would show English
// text in the middle of another language.
TEST(ShippedStrings, EveryLocaleHasEveryEnglishEntry) {
  const nlohmann::json english = ReadJson(kContent / "strings" / "en.json");
  for (const auto& locale : ReadJson(kContent / "locales.json")) {
    const std::string code = locale.at("code");
    const nlohmann::json tables = ReadJson(kContent / "strings" / (code + ".json")).at("tables");
    for (const auto& [table, entries] : english.at("tables").items()) {
      ASSERT_TRUE(tables.contains(table)) << code << " lacks table " << table;
      for (const auto& [key, text] : entries.items()) {
        EXPECT_TRUE(tables.at(table).contains(key)) << code << " lacks " << table << "/" << key;
        EXPECT_FALSE(tables.at(table).value(key, std::string()).empty())
            << code << " has an empty " << table << "/" << key;
      }
    }
  }
}

}  // namespace
}  // namespace lastpiece
