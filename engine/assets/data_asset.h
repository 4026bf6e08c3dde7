#pragma once

#include <string>

namespace engine {

// Base of the shared assets: channels, variables and game data records. An asset lives for the
// whole process; the registry enables it when registered and disables it when the engine resets.
class DataAsset {
 public:
  explicit DataAsset(std::string name) : name_(std::move(name)) {}
  virtual ~DataAsset() = default;
  DataAsset(const DataAsset&) = delete;
  DataAsset& operator=(const DataAsset&) = delete;

  const std::string& name() const { return name_; }
  bool enabled() const { return enabled_; }

  // Each runs its step once per change of state; a second call in a row does nothing.
  void Enable();
  void Disable();

 protected:
  virtual void OnEnable() {}
  virtual void OnDisable() {}

 private:
  std::string name_;
  bool enabled_ = false;
};

}  // namespace engine
