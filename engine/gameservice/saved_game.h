#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a saved-game request ended; only Success carries a result.
enum class SavedGameRequestStatus {
  Success = 1,
  TimeoutError = -1,
  InternalError = -2,
  AuthenticationError = -3,
  BadInputError = -4,
};

// "Success", "TimeoutError", ...
std::string_view StatusName(SavedGameRequestStatus status);

// Where an open may read the saved game from.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// Which copy an open keeps when the saved game has more than one (two devices committed from
// the same copy).
enum class ConflictResolutionStrategy { UseMostRecentlySaved, UseLongestPlaytime };

using SavedGameBytes = std::vector<std::uint8_t>;

// One opened saved game. `version` names the copy that was opened; empty for a saved game that
// has never been written.
struct SavedGameMetadata {
  std::string filename;
  std::string version;
  std::chrono::system_clock::time_point lastModifiedTimestamp{};
  std::chrono::milliseconds totalTimePlayed{0};
  std::string description;
};

// What a commit changes besides the bytes; an unset value keeps the opened one.
struct SavedGameMetadataUpdate {
  std::optional<std::chrono::milliseconds> playedTime;
  std::optional<std::string> description;
};

// One achievement of the player at the service.
struct ServiceAchievement {
  std::string id;
  bool completed = false;
  bool operator==(const ServiceAchievement&) const = default;
};

}  // namespace engine
