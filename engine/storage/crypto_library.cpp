#include "engine/storage/crypto_library.h"

#include <gcrypt.h>

namespace engine {

bool ReadyCryptoLibrary() {
  static const bool ready = [] {
    if (gcry_check_version(GCRYPT_VERSION) == nullptr) return false;
    // Another library of the process (libsystemd, through SDL) may have set it up already.
    if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P) == 0) {
      // Locked secure memory is for daemons holding secrets; our keys live for one call and
      // are wiped after it.
      gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
      gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    }
    return true;
  }();
  return ready;
}

}  // namespace engine
