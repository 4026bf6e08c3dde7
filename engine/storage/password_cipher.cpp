#include "engine/storage/password_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <climits>
#include <memory>

namespace engine {
namespace {

constexpr std::size_t kBlockSize = 16;
constexpr std::size_t kKeySize = 16;
constexpr int kIterations = 100;

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Wipes the derived key when it goes out of scope, whichever way that happens.
struct Key {
  std::array<unsigned char, kKeySize> bytes{};
  ~Key() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> DecryptWithPassword(std::span<const std::uint8_t> file,
                                                             std::string_view password) {
  if (file.size() < 2 * kBlockSize || file.size() % kBlockSize != 0) return std::nullopt;
  if (file.size() > static_cast<std::size_t>(INT_MAX) || password.size() > INT_MAX) {
    return std::nullopt;
  }
  std::span<const std::uint8_t> iv = file.first(kBlockSize);
  std::span<const std::uint8_t> ciphertext = file.subspan(kBlockSize);

  Key key;
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), iv.data(),
                             static_cast<int>(iv.size()), kIterations,
                             static_cast<int>(key.bytes.size()), key.bytes.data()) != 1) {
    return std::nullopt;
  }

  std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.bytes.data(),
                                     iv.data()) != 1) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> plain(ciphertext.size() + kBlockSize);
  int written = 0;
  int finalWritten = 0;
  bool ok = EVP_DecryptUpdate(context.get(), plain.data(), &written, ciphertext.data(),
                              static_cast<int>(ciphertext.size())) == 1 &&
            EVP_DecryptFinal_ex(context.get(), plain.data() + written, &finalWritten) == 1;
  if (!ok) {
    OPENSSL_cleanse(plain.data(), plain.size());
    return std::nullopt;
  }
  plain.resize(static_cast<std::size_t>(written + finalWritten));
  return plain;
}

}  // namespace engine
