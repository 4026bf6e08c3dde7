#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/data_asset.h"

namespace engine {

// Owns the shared assets of the process, found by name. Screen builders create an asset once and
// hand it to the components that share it; an engine reset clears the registry.
class AssetRegistry {
 public:
  // The process's registry; Engine::Reset clears it.
  static AssetRegistry& Instance();

  AssetRegistry() = default;
  ~AssetRegistry();
  AssetRegistry(const AssetRegistry&) = delete;
  AssetRegistry& operator=(const AssetRegistry&) = delete;

  // Takes ownership and enables the asset. Names are unique: a second asset under a name that is
  // taken throws std::invalid_argument, so two screens never silently hold different copies.
  template <class T>
  T& Register(std::unique_ptr<T> asset) {
    T* raw = asset.get();
    Add(std::move(asset));  // throws on null
    return *raw;
  }
  // Builds T(name, args...) and registers it.
  template <class T, class... Args>
  T& Create(std::string name, Args&&... args) {
    return Register(std::make_unique<T>(std::move(name), std::forward<Args>(args)...));
  }

  // nullptr when no asset has that name or it is not a T.
  template <class T>
  T* Get(const std::string& name) const {
    return dynamic_cast<T*>(Find(name));
  }
  DataAsset* Find(const std::string& name) const;
  std::size_t size() const { return assets_.size(); }

  // Disables the assets, newest first, then frees them.
  void Clear();

 private:
  void Add(std::unique_ptr<DataAsset> asset);

  std::vector<std::unique_ptr<DataAsset>> assets_;  // registration order
  std::unordered_map<std::string, DataAsset*> byName_;
};

}  // namespace engine
