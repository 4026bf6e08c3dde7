#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "engine/storage/save_store.h"

namespace lastpiece {

// The stored value, or the default when there is no store, the key is absent or its entry cannot
// be read; an unreadable entry is logged under `owner`.
template <class T>
T LoadStoredOrDefault(const engine::SaveStore* store, const char* key, const T& defaultValue,
                      std::string_view owner) {
  if (!store) return defaultValue;
  try {
    return store->Load<T>(key, defaultValue);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(owner) + ": \"" + key +
                       "\" cannot be read, using its default: " + e.what());
    return defaultValue;
  }
}

// One atomic write of the batch; false (and logged under `owner`) when there is no store or the
// write failed.
bool StoreAll(engine::SaveStore* store, const engine::SaveStore::Batch& batch,
              std::string_view owner, std::string_view what);

}  // namespace lastpiece
