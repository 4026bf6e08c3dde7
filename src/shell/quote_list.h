#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lastpiece {

// The intro's quotes: entries of one string table, so that each shows in the selected language.
struct QuoteList {
  std::string table;
  std::vector<std::string> keys;
};

// Reads quotes.json: {"table": name, "keys": [entry, ...]}. Throws ContentError on a missing or
// malformed file, an empty or repeated key.
QuoteList LoadQuoteList(const std::filesystem::path& file);

}  // namespace lastpiece
