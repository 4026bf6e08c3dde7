/*
 * Turns the locale list and the string files into Locale and StringTables values. The loading
 * functions read a file and pass its text to the matching parse function, which checks the shape
 * step by step while it builds the result. Faults in reading, JSON syntax or shape end in Fail, so
 * callers have one exception type to catch for them, with the source named first.
 */
#include "engine/localization/string_tables.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/platform/regular_file.h"

namespace engine {
namespace {

[[noreturn]] void Fail(std::string_view source, std::string_view fault) {
  throw LocalizationError(std::string(source) + ": " + std::string(fault));
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::optional<std::string> text;
  try {
    text = ReadRegularFile(file);
  } catch (const FileReadError& error) {
    Fail(file.string(), error.what());
  }
  if (!text) Fail(file.string(), "cannot be opened: no such file");
  return *std::move(text);
}

nlohmann::json ParseJson(std::string_view text, std::string_view source) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    // Not only syntax: a number too large for a double comes as out_of_range.
    Fail(source, std::string("malformed JSON: ") + error.what());
  }
}

bool IsAsciiAlpha(char c) {
  // The cast matters: isalpha is undefined for negative values, which bytes above 127 have where
  // char is signed.
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsAsciiAlnum(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

// Walks the code once with i. For "pt-BR" the first loop stops at 2, an allowed length; the hyphen
// is stepped over, start is 3 and i ends at 5, a subtag of two characters. "e" fails the length
// test and "en-" fails because nothing follows the hyphen.
bool IsValidLocaleCode(std::string_view code) {
  std::size_t i = 0;
  while (i < code.size() && IsAsciiAlpha(code[i])) ++i;
  if (i < 2 || i > 3) return false;
  while (i < code.size()) {
    if (code[i] != '-' || i + 1 == code.size()) return false;
    std::size_t start = ++i;
    while (i < code.size() && IsAsciiAlnum(code[i])) ++i;
    // An empty subtag, as in "en--US", leaves i at start; one over eight characters is refused
    // too.
    if (i == start || i - start > 8) return false;
  }
  return true;
}

std::vector<Locale> LoadLocaleList(const std::filesystem::path& file) {
  return ParseLocaleList(ReadWholeFile(file), file.string());
}

std::vector<Locale> ParseLocaleList(std::string_view json, std::string_view source) {
  const nlohmann::json list = ParseJson(json, source);
  if (!list.is_array()) Fail(source, "expected an array of {\"code\", \"title\"} entries");
  if (list.empty()) Fail(source, "lists no locale");
  std::vector<Locale> locales;
  std::set<std::string> seen;
  for (const nlohmann::json& entry : list) {
    // Each earlier entry was either kept or ended the parse, so the count so far is this entry's
    // index, from 0.
    const std::string where = "entry " + std::to_string(locales.size());
    // contains comes before each operator[], which on a const json must not be given an absent
    // key.
    if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string() ||
        !entry.contains("title") || !entry["title"].is_string()) {
      Fail(source, where + " needs a string \"code\" and a string \"title\"");
    }
    Locale locale{entry["code"].get<std::string>(), entry["title"].get<std::string>()};
    if (!IsValidLocaleCode(locale.code)) Fail(source, where + " has a bad code: " + locale.code);
    if (!seen.insert(locale.code).second) Fail(source, "locale listed twice: " + locale.code);
    locales.push_back(std::move(locale));
  }
  return locales;
}

StringTables StringTables::Load(const std::filesystem::path& file,
                                std::string_view expectedLocale) {
  return Parse(ReadWholeFile(file), expectedLocale, file.string());
}

StringTables StringTables::Parse(std::string_view json, std::string_view expectedLocale,
                                 std::string_view source) {
  const nlohmann::json root = ParseJson(json, source);
  if (!root.is_object()) Fail(source, "expected an object with \"locale\" and \"tables\"");
  if (!root.contains("locale") || !root["locale"].is_string()) {
    Fail(source, "needs a string \"locale\"");
  }
  if (root["locale"].get<std::string>() != expectedLocale) {
    Fail(source, "holds locale \"" + root["locale"].get<std::string>() + "\", expected \"" +
                     std::string(expectedLocale) + "\"");
  }
  if (root.contains("name") && !root["name"].is_string()) Fail(source, "\"name\" is not a string");
  if (!root.contains("tables") || !root["tables"].is_object()) {
    Fail(source, "needs an object \"tables\"");
  }
  // Built in a local, so a Fail part way through drops the tables read so far.
  StringTables result;
  for (const auto& [tableName, entries] : root["tables"].items()) {
    if (!entries.is_object()) Fail(source, "table \"" + tableName + "\" is not an object");
    Table& table = result.tables_[tableName];
    for (const auto& [key, text] : entries.items()) {
      if (!text.is_string()) {
        Fail(source, "entry \"" + key + "\" of table \"" + tableName + "\" is not a string");
      }
      table.emplace(key, text.get<std::string>());
    }
  }
  return result;
}

// std::less<> lets the maps be searched by string_view without building a string. The pointer
// refers into this object and lasts no longer than it.
const std::string* StringTables::Find(std::string_view table, std::string_view key) const {
  auto tableIt = tables_.find(table);
  if (tableIt == tables_.end()) return nullptr;
  auto entryIt = tableIt->second.find(key);
  return entryIt == tableIt->second.end() ? nullptr : &entryIt->second;
}

}  // namespace engine
