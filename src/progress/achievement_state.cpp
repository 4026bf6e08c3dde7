/*
 * Converts a state to and from a JSON object; both directions must use the same field names, which
 * are part of the save format.
 */
#include "progress/achievement_state.h"

namespace lastpiece {

void to_json(nlohmann::json& json, const AchievementState& state) {
  json = nlohmann::json{{"Key", state.Key},
                        {"Progress", state.Progress},
                        {"Achieved", state.Achieved},
                        {"Claimed", state.Claimed}};
}

void from_json(const nlohmann::json& json, AchievementState& state) {
  // Filled aside first: a missing or mistyped field throws, and the caller's state then keeps its
  // old values.
  AchievementState read;
  read.Key = json.at("Key").get<std::string>();
  read.Progress = json.at("Progress").get<std::int32_t>();
  read.Achieved = json.at("Achieved").get<bool>();
  read.Claimed = json.at("Claimed").get<bool>();
  state = std::move(read);
}

}  // namespace lastpiece
