#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Thrown by SaveStore when a file cannot be read, parsed, decrypted or written, when an entry
// cannot be read as the type asked for, or when a file name is not a plain name in the folder.
// No file is ever left half-written when it is thrown.
class SaveStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The save file's text: one JSON object mapping each key to its entry, led by a member
// "$checksum" holding the SHA-256 (lowercase hex) of the same object without that member:
//
//   {"$checksum":"<64 hex digits>",<the entries as written by json::dump(2), without its "{">
//
// (`{"$checksum":"…"}` for no entries). There is nothing after the closing brace, so any
// truncation breaks the JSON, and a damaged byte either breaks it or fails the checksum. A file
// without the member (written before the check existed, or moved in from elsewhere) is read as
// plain entries; its entries are objects, so a string member there is damage to the checksum's
// name and is refused too.
inline constexpr std::string_view kSaveChecksumKey = "$checksum";

// Throws nlohmann::json::exception for a string that is not valid UTF-8.
std::string EncodeSaveFile(const nlohmann::json& entries);

// The entries of a save file's text; throws SaveStoreError naming `source` when the text is not
// a save file or fails its checksum.
nlohmann::json DecodeSaveFile(std::string_view text, const std::string& source);

}  // namespace engine
