#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Reads the encrypted save file format of the older build:
//
//   bytes 0..15   the initialisation vector, random per file
//   bytes 16..    AES-128-CBC ciphertext of the content, PKCS#7 padded (at least one block)
//
// The 16-byte AES key is PBKDF2-HMAC-SHA1(password, salt = the initialisation vector,
// 100 iterations). There is no compression and no MAC: a wrong password is noticed only through
// the padding check, so roughly one wrong password in 256 decrypts to garbage instead of failing.
//
// The content, or nothing when the file is too short, not whole blocks, or fails the padding
// check (wrong password or damaged file).
std::optional<std::vector<std::uint8_t>> DecryptWithPassword(std::span<const std::uint8_t> file,
                                                             std::string_view password);

}  // namespace engine
