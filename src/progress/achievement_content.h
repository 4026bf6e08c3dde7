#pragma once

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

// Throw ContentError naming the file (or source) and the fault. Keys and service ids must be
// non-empty and unique; a progression achievement needs a counter and a goal of at least 1.
std::vector<AchievementDefinition> ParseAchievements(std::string_view json,
                                                     const std::string& source);
std::vector<AchievementDefinition> ReadAchievements(const std::filesystem::path& file);

}  // namespace lastpiece
