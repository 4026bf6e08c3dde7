#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lastpiece {

// One achievement as written in content/achievements.json. Texts are entries of the
// "Achievements" string table; `counter` names the shared int variable that feeds it.
struct AchievementDefinition {
  std::string key;
  std::string serviceId;
  std::string titleKey;
  std::string descriptionKey;
  bool progression = true;
  int goal = 0;
  std::string counter;
  std::string suffix;
};

inline constexpr const char* kAchievementsTable = "Achievements";

// The most achievements a file may hold: each gets its pictures and its row at start.
inline constexpr std::size_t kMaxAchievements = 100;

// Throw ContentError naming the file (or source) and the fault. Keys and service ids must be
// non-empty and unique; a progression achievement needs a counter and a goal of at least 1; there
// are at most kMaxAchievements.
std::vector<AchievementDefinition> ParseAchievements(std::string_view json,
                                                     const std::string& source);
std::vector<AchievementDefinition> ReadAchievements(const std::filesystem::path& file);

}  // namespace lastpiece
