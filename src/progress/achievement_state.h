#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace lastpiece {

// The player's progress on one achievement, stored whole under the achievement's key.
struct AchievementState {
  std::string Key;
  std::int32_t Progress = 0;
  bool Achieved = false;
  bool Claimed = false;

  AchievementState() = default;
  AchievementState(std::string key, std::int32_t progress)
      : Key(std::move(key)), Progress(progress) {}

  bool operator==(const AchievementState&) const = default;
};

// Every field is required: a stored state missing one, or of the wrong type, cannot be read.
void to_json(nlohmann::json& json, const AchievementState& state);
void from_json(const nlohmann::json& json, AchievementState& state);

}  // namespace lastpiece
