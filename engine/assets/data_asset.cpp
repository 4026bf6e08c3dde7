/*
 * Runs the enable and disable steps, flipping the flag before each step.
 */
#include "engine/assets/data_asset.h"

namespace engine {

void DataAsset::Enable() {
  if (enabled_) return;
  enabled_ = true;
  OnEnable();
}

void DataAsset::Disable() {
  if (!enabled_) return;
  enabled_ = false;
  OnDisable();
}

}  // namespace engine
