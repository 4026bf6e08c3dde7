/*
 * Encoding serialises the entries, hashes that exact text and splices the checksum in as the first
 * member. Decoding undoes the splice on the raw characters, hashes the rebuilt text and parses it
 * only once the hashes agree. Both sides must therefore agree byte for byte on the prefix and on
 * how the body is joined to it. Text without the prefix skips the hash and is parsed as plain
 * entries.
 */
#include "engine/storage/save_file_format.h"

#include <gcrypt.h>

#include <array>

#include "engine/storage/crypto_library.h"

namespace engine {
namespace {

constexpr std::size_t kDigestHexSize = 64;

std::string Sha256Hex(std::string_view text) {
  constexpr std::size_t kDigestSize = kDigestHexSize / 2;
  if (!ReadyCryptoLibrary()) {
    throw SaveStoreError("cannot compute the save file's checksum");
  }
  std::array<unsigned char, kDigestSize> digest{};
  gcry_md_hash_buffer(GCRY_MD_SHA256, digest.data(), text.data(), text.size());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < digest.size(); ++i) {
    // High half first, so the byte 0xa5 becomes "a5".
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xf]);
  }
  return hex;
}

// Gives {"$checksum":" with no spaces. Decoding looks for these very characters, so added
// whitespace would make a file count as one without a checksum.
std::string Prefix() {
  return "{\"" + std::string(kSaveChecksumKey) + "\":\"";
}

[[noreturn]] void ThrowDamaged(const std::string& source, const std::string& reason) {
  throw SaveStoreError("save file " + source + " is damaged: " + reason);
}

nlohmann::json ParseObject(std::string_view text, const std::string& source) {
  nlohmann::json entries = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!entries.is_object()) ThrowDamaged(source, "not a JSON object of entries");
  return entries;
}

}  // namespace

std::string EncodeSaveFile(const nlohmann::json& entries) {
  const std::string body = entries.dump(2);
  std::string text = Prefix() + Sha256Hex(body) + "\"";
  // The body's own "{" gives way to the comma, as the prefix has already opened the object. An
  // empty object's body is "{}", where a comma would leave invalid JSON, so only the brace is
  // added.
  text += entries.empty() ? "}" : "," + body.substr(1);
  return text;
}

nlohmann::json DecodeSaveFile(std::string_view text, const std::string& source) {
  const std::string prefix = Prefix();
  if (!text.starts_with(prefix)) {
    nlohmann::json entries = ParseObject(text, source);
    for (const auto& [key, entry] : entries.items()) {
      if (entry.is_string()) ThrowDamaged(source, "member \"" + key + "\" is no entry");
    }
    return entries;
  }
  const std::string_view rest = text.substr(prefix.size());
  // The 2 stands for the closing quote and at least one character after it, which after.front()
  // below needs.
  if (rest.size() < kDigestHexSize + 2 || rest[kDigestHexSize] != '"') {
    ThrowDamaged(source, "its checksum is cut short");
  }
  const std::string_view stored = rest.substr(0, kDigestHexSize);
  const std::string_view after = rest.substr(kDigestHexSize + 1);
  std::string body;
  if (after == "}") {
    body = "{}";
  } else if (after.front() == ',') {
    body = "{" + std::string(after.substr(1));
  } else {
    ThrowDamaged(source, "nothing readable follows its checksum");
  }
  // The hash covers the body's bytes, layout included, so even a changed space between entries is
  // refused.
  if (Sha256Hex(body) != stored) ThrowDamaged(source, "its checksum does not match its content");
  return ParseObject(body, source);
}

}  // namespace engine
