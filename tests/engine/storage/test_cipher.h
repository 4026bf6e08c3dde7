/*
 * Encrypts bytes in memory into a buffer laid out as a 16-byte IV followed by AES-128-CBC
 * ciphertext. The password becomes the key through PBKDF2 with the IV as its salt, so the same
 * plain bytes, password and IV give the same output. A failed key derivation or encryption step
 * throws instead of returning a partial buffer.
 */
#pragma once

#include <gcrypt.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/storage/crypto_library.h"

namespace engine::storage_testing {

// Writes the older build's encrypted file format (see password_cipher.h), with a chosen IV so
// that the tests are deterministic.
inline std::vector<std::uint8_t> EncryptForTest(const std::vector<std::uint8_t>& plain,
                                                std::string_view password,
                                                const std::array<std::uint8_t, 16>& iv) {
  std::array<unsigned char, 16> key{};
  // The library has to report ready before the first gcry call, which the short-circuit ensures.
  if (!ReadyCryptoLibrary() ||
      gcry_kdf_derive(password.empty() ? "" : password.data(), password.size(), GCRY_KDF_PBKDF2,
                      GCRY_MD_SHA1, iv.data(), iv.size(), 100, key.size(), key.data()) != 0) {
    throw std::runtime_error("PBKDF2 failed");
  }
  // PKCS#7: 1 to 16 bytes, each holding their count.
  std::vector<std::uint8_t> padded = plain;
  // An input that already fills its last block gets a whole extra one: 5 bytes gain 11, while 0 or
  // 16 bytes gain 16.
  const std::size_t padding = 16 - plain.size() % 16;
  padded.insert(padded.end(), padding, static_cast<std::uint8_t>(padding));
  std::vector<std::uint8_t> file(iv.begin(), iv.end());
  file.resize(iv.size() + padded.size());
  gcry_cipher_hd_t cipher = nullptr;
  const bool encrypted =
      gcry_cipher_open(&cipher, GCRY_CIPHER_AES128, GCRY_CIPHER_MODE_CBC, 0) == 0 &&
      gcry_cipher_setkey(cipher, key.data(), key.size()) == 0 &&
      gcry_cipher_setiv(cipher, iv.data(), iv.size()) == 0 &&
      gcry_cipher_encrypt(cipher, file.data() + iv.size(), padded.size(), padded.data(),
                          padded.size()) == 0;
  // Reached after a failure too, so an opened handle is released before the throw below.
  gcry_cipher_close(cipher);
  if (!encrypted) throw std::runtime_error("AES encryption failed");
  return file;
}

}  // namespace engine::storage_testing
