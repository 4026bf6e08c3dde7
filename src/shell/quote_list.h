#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace lastpiece {

// The intro's quotes: entries of one string table, so that each shows in the selected language.
struct QuoteList {
  std::string table;
  std::vector<std::string> keys;
};

// The most quotes a list may hold; far more than the intro ever shows, and each is checked
// against the others at start.
inline constexpr std::size_t kMaxQuotes = 1000;

// Reads quotes.json: {"table": name, "keys": [entry, ...]}. Throws ContentError on a missing or
// malformed file, an empty or repeated key, more than kMaxQuotes keys.
QuoteList LoadQuoteList(const std::filesystem::path& file);

}  // namespace lastpiece
