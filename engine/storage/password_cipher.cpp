#include "engine/storage/password_cipher.h"

#include <gcrypt.h>
#include <string.h>

#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/storage/crypto_library.h"

namespace engine {
namespace {

constexpr std::size_t kBlockSize = 16;
constexpr std::size_t kKeySize = 16;
constexpr unsigned long kIterations = 100;

struct CipherCloser {
  void operator()(gcry_cipher_hd_t cipher) const { gcry_cipher_close(cipher); }
};
using Cipher = std::unique_ptr<std::remove_pointer_t<gcry_cipher_hd_t>, CipherCloser>;

// Wipes the derived key when it goes out of scope, whichever way that happens.
struct Key {
  std::array<unsigned char, kKeySize> bytes{};
  ~Key() { explicit_bzero(bytes.data(), bytes.size()); }
};

// The length of the content before its PKCS#7 padding, or nothing when the padding is not
// whole: the last byte n is 1..16 and the last n bytes all equal n.
std::optional<std::size_t> UnpaddedSize(const std::vector<std::uint8_t>& plain) {
  const std::size_t n = plain.back();
  if (n == 0 || n > kBlockSize) return std::nullopt;
  for (std::size_t i = plain.size() - n; i < plain.size(); ++i) {
    if (plain[i] != n) return std::nullopt;
  }
  return plain.size() - n;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> DecryptWithPassword(std::span<const std::uint8_t> file,
                                                             std::string_view password) {
  if (file.size() < 2 * kBlockSize || file.size() % kBlockSize != 0) return std::nullopt;
  if (!ReadyCryptoLibrary()) return std::nullopt;
  std::span<const std::uint8_t> iv = file.first(kBlockSize);
  std::span<const std::uint8_t> ciphertext = file.subspan(kBlockSize);

  Key key;
  // gcrypt refuses a null passphrase, which an empty view may hold.
  const char* passphrase = password.empty() ? "" : password.data();
  if (gcry_kdf_derive(passphrase, password.size(), GCRY_KDF_PBKDF2, GCRY_MD_SHA1, iv.data(),
                      iv.size(), kIterations, key.bytes.size(), key.bytes.data()) != 0) {
    return std::nullopt;
  }
  gcry_cipher_hd_t handle = nullptr;
  if (gcry_cipher_open(&handle, GCRY_CIPHER_AES128, GCRY_CIPHER_MODE_CBC, 0) != 0) {
    return std::nullopt;
  }
  Cipher cipher(handle);
  std::vector<std::uint8_t> plain(ciphertext.size());
  const bool decrypted =
      gcry_cipher_setkey(cipher.get(), key.bytes.data(), key.bytes.size()) == 0 &&
      gcry_cipher_setiv(cipher.get(), iv.data(), iv.size()) == 0 &&
      gcry_cipher_decrypt(cipher.get(), plain.data(), plain.size(), ciphertext.data(),
                          ciphertext.size()) == 0;
  const std::optional<std::size_t> size = decrypted ? UnpaddedSize(plain) : std::nullopt;
  if (!size) {
    explicit_bzero(plain.data(), plain.size());
    return std::nullopt;
  }
  // Shortened only (never grown), which an optimising compiler cannot see through a resize.
  plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(*size), plain.end());
  return plain;
}

}  // namespace engine
