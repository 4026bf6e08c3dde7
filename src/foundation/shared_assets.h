#pragma once

#include <string>

#include "engine/assets/asset_registry.h"

namespace lastpiece {

// The channels and variables that components share are process-wide assets found by name. Screen
// data asks for them here, so the first screen that needs one creates it and every later screen
// gets the same asset. The name is the field name without its leading underscore, as the owning
// component spells it (e.g. "levelCompletedEvent", "isTimerRunning").
template <class T>
T& Shared(const std::string& name) {
  auto& registry = engine::AssetRegistry::Instance();
  if (T* existing = registry.Get<T>(name)) {
    return *existing;
  }
  return registry.Create<T>(name);
}

}  // namespace lastpiece
