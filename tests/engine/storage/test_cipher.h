#pragma once

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine::storage_testing {

// Writes the older build's encrypted file format (see password_cipher.h), with a chosen IV so
// that the tests are deterministic.
inline std::vector<std::uint8_t> EncryptForTest(const std::vector<std::uint8_t>& plain,
                                                std::string_view password,
                                                const std::array<std::uint8_t, 16>& iv) {
  std::array<unsigned char, 16> key{};
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), iv.data(),
                             static_cast<int>(iv.size()), 100, static_cast<int>(key.size()),
                             key.data()) != 1) {
    throw std::runtime_error("PBKDF2 failed");
  }
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          EVP_CIPHER_CTX_free);
  std::vector<std::uint8_t> file(iv.begin(), iv.end());
  file.resize(iv.size() + plain.size() + 16);
  int written = 0;
  int finalWritten = 0;
  if (EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1 ||
      EVP_EncryptUpdate(context.get(), file.data() + iv.size(), &written, plain.data(),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), file.data() + iv.size() + written, &finalWritten) != 1) {
    throw std::runtime_error("AES encryption failed");
  }
  file.resize(iv.size() + static_cast<std::size_t>(written + finalWritten));
  return file;
}

}  // namespace engine::storage_testing
