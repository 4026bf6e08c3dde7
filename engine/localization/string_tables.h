#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Thrown when a locale list or a string table file cannot be read or has the wrong shape. The
// message names the file and the fault.
class LocalizationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One entry of the locale list: the code that names its string file and the title shown for it.
struct Locale {
  std::string code;
  std::string title;
  bool operator==(const Locale&) const = default;
};

// A locale code is a language subtag with optional further subtags ("en", "pt-BR"). Codes name
// files, so anything else (separators, dots) is refused.
bool IsValidLocaleCode(std::string_view code);

// Reads locales.json: [{"code": "en", "title": "English"}, ...] in display order. Throws
// LocalizationError on a missing or malformed file, a bad or repeated code, or an empty list.
std::vector<Locale> LoadLocaleList(const std::filesystem::path& file);
std::vector<Locale> ParseLocaleList(std::string_view json, std::string_view source);

// One locale's texts, from a file {"locale": code, "name": title, "tables": {table: {key: text}}}.
class StringTables {
 public:
  // Throws LocalizationError when the file is missing or malformed, or names another locale.
  // Nothing of a faulty file is kept.
  static StringTables Load(const std::filesystem::path& file, std::string_view expectedLocale);
  static StringTables Parse(std::string_view json, std::string_view expectedLocale,
                            std::string_view source);

  // The entry's text, or null when the table or the entry is absent.
  const std::string* Find(std::string_view table, std::string_view key) const;

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  std::map<std::string, Table, std::less<>> tables_;
};

}  // namespace engine
