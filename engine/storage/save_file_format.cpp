#include "engine/storage/save_file_format.h"

#include <openssl/evp.h>

#include <array>

namespace engine {
namespace {

constexpr std::size_t kDigestHexSize = 64;

std::string Sha256Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
    throw SaveStoreError("cannot compute the save file's checksum");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xf]);
  }
  return hex;
}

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
  if (Sha256Hex(body) != stored) ThrowDamaged(source, "its checksum does not match its content");
  return ParseObject(body, source);
}

}  // namespace engine
