#pragma once

#include <string>
#include <utility>

#include "engine/assets/asset_registry.h"

namespace lastpiece {

// The name and type of one shared asset. Keys are declared once, in foundation/shared_keys.h, so
// every user of an asset names the same one with the same type.
template <class T>
class SharedKey {
 public:
  explicit constexpr SharedKey(const char* name) : name_(name) {}
  constexpr const char* Name() const { return name_; }

 private:
  const char* name_;
};

// The channels and variables that components share are process-wide assets. Screen data asks for
// them here, so the first screen that needs one creates it (from `args` after the name, when
// given) and every later screen gets the same asset.
template <class T, class... Args>
T& Shared(SharedKey<T> key, Args&&... args) {
  auto& registry = engine::AssetRegistry::Instance();
  if (T* existing = registry.Get<T>(key.Name())) {
    return *existing;
  }
  return registry.Create<T>(key.Name(), std::forward<Args>(args)...);
}

}  // namespace lastpiece
