/*
 * Turns the quotes file into a checked list. The table name is read first, then the keys in file
 * order, and the first problem found throws, so a caller gets a complete list or none.
 */
#include "shell/quote_list.h"

#include <algorithm>

#include "puzzle/content_json.h"

namespace lastpiece {

QuoteList LoadQuoteList(const std::filesystem::path& file) {
  const std::string source = file.string();
  const nlohmann::json root = ReadContentJson(file);
  QuoteList list;
  list.table = RequireString(root, "table", "quotes", source);
  const nlohmann::json& keys = RequireMember(root, "keys", "quotes", source);
  if (!keys.is_array()) ThrowContentError(source, "quotes.keys is not a list");
  // Checked before the loop, because the search for repeats compares a key with those already
  // accepted: 1000 keys need at most 499,500 comparisons.
  if (keys.size() > kMaxQuotes) {
    ThrowContentError(source, "quotes.keys holds " + std::to_string(keys.size()) +
                                  " quotes, more than the " + std::to_string(kMaxQuotes) +
                                  " allowed");
  }
  for (const nlohmann::json& key : keys) {
    if (!key.is_string() || key.get<std::string>().empty()) {
      ThrowContentError(source, "quotes.keys holds something other than a key");
    }
    std::string text = key.get<std::string>();
    if (std::find(list.keys.begin(), list.keys.end(), text) != list.keys.end()) {
      ThrowContentError(source, "quotes.keys names '" + text + "' twice");
    }
    list.keys.push_back(std::move(text));
  }
  return list;
}

}  // namespace lastpiece
