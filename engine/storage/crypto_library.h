#pragma once

namespace engine {

// Readies libgcrypt once per process before the storage code first calls into it; safe from any
// thread. False when the library found at run time is older than the one built against, and
// then nothing may call into it.
bool ReadyCryptoLibrary();

}  // namespace engine
