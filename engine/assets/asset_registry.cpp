#include "engine/assets/asset_registry.h"

#include <stdexcept>

#include "engine/core/engine.h"

namespace engine {

AssetRegistry& AssetRegistry::Instance() {
  static AssetRegistry registry;
  static const bool hooked = [] {
    Engine::AddResetHook([] { registry.Clear(); });
    return true;
  }();
  (void)hooked;
  return registry;
}

AssetRegistry::~AssetRegistry() {
  Clear();
}

DataAsset* AssetRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

void AssetRegistry::Add(std::unique_ptr<DataAsset> asset) {
  if (!asset) throw std::invalid_argument("AssetRegistry: null asset");
  if (byName_.count(asset->name()) != 0) {
    throw std::invalid_argument("AssetRegistry: an asset named '" + asset->name() +
                                "' is already registered");
  }
  DataAsset* raw = asset.get();
  byName_.emplace(raw->name(), raw);
  assets_.push_back(std::move(asset));
  raw->Enable();
}

void AssetRegistry::Clear() {
  // Taken out first so that a disable step which registers or clears cannot upset the loop; every
  // asset is disabled before any is freed.
  std::vector<std::unique_ptr<DataAsset>> assets = std::move(assets_);
  assets_.clear();
  byName_.clear();
  for (auto it = assets.rbegin(); it != assets.rend(); ++it) (*it)->Disable();
}

}  // namespace engine
