/*
 * Turns achievement JSON into checked definitions, from text or from a file. Both entry points
 * parse the JSON and then share FromJson, which checks the list as a whole and hands each entry to
 * ParseOne for its fields. The first fault found is thrown, so a caller gets the complete list or
 * none of it.
 */
#include "progress/achievement_content.h"

#include <set>

#include "puzzle/content_json.h"

namespace lastpiece {
namespace {

std::string RequireNonEmpty(const nlohmann::json& object, const char* key, const std::string& where,
                            const std::string& source) {
  std::string text = RequireString(object, key, where, source);
  // A key that is present but empty is refused too, with a message such as "achievements[2].key is
  // empty".
  if (text.empty()) ThrowContentError(source, where + "." + key + " is empty");
  return text;
}

AchievementDefinition ParseOne(const nlohmann::json& json, const std::string& where,
                               const std::string& source) {
  AchievementDefinition a;
  a.key = RequireNonEmpty(json, "key", where, source);
  a.serviceId = RequireNonEmpty(json, "serviceId", where, source);
  a.titleKey = RequireNonEmpty(json, "title", where, source);
  a.descriptionKey = RequireNonEmpty(json, "description", where, source);
  // Optional: when absent, the default of true stays, and the entry must then give a counter and a
  // goal.
  if (json.contains("progression")) {
    if (!json.at("progression").is_boolean()) {
      ThrowContentError(source, where + ".progression is not true or false");
    }
    a.progression = json.at("progression").get<bool>();
  }
  if (json.contains("suffix")) a.suffix = RequireString(json, "suffix", where, source);
  // Other entries end here with goal 0 and an empty counter, even if the file gives values for
  // them.
  if (!a.progression) return a;
  a.counter = RequireNonEmpty(json, "counter", where, source);
  const auto& goal = RequireMember(json, "goal", where, source);
  // The range is checked as long long before narrowing to int, so 3000000000 is refused instead of
  // being cut to a wrong value.
  if (!goal.is_number_integer() || goal.get<long long>() < 1 ||
      goal.get<long long>() > 1'000'000'000) {
    ThrowContentError(source, where + ".goal is not a whole number from 1 to 1000000000");
  }
  a.goal = goal.get<int>();
  return a;
}

std::vector<AchievementDefinition> FromJson(const nlohmann::json& root, const std::string& source) {
  const auto& list = RequireMember(root, "achievements", "the file", source);
  if (!list.is_array()) ThrowContentError(source, "achievements is not a list");
  // Checked before any entry is parsed; a list of exactly kMaxAchievements still passes.
  if (list.size() > kMaxAchievements) {
    ThrowContentError(source, "holds " + std::to_string(list.size()) +
                                  " achievements, more than the " +
                                  std::to_string(kMaxAchievements) + " allowed");
  }
  std::vector<AchievementDefinition> definitions;
  std::set<std::string> keys, serviceIds;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "achievements[" + std::to_string(i) + "]";
    AchievementDefinition a = ParseOne(list[i], where, source);
    // The second member is false when the set already holds the key, so the later entry is the one
    // reported.
    if (!keys.insert(a.key).second) {
      ThrowContentError(source, where + ".key \"" + a.key + "\" repeats an earlier one");
    }
    if (!serviceIds.insert(a.serviceId).second) {
      ThrowContentError(source,
                        where + ".serviceId \"" + a.serviceId + "\" repeats an earlier one");
    }
    definitions.push_back(std::move(a));
  }
  return definitions;
}

}  // namespace

std::vector<AchievementDefinition> ParseAchievements(std::string_view json,
                                                     const std::string& source) {
  return FromJson(ParseContentJson(json, source), source);
}

std::vector<AchievementDefinition> ReadAchievements(const std::filesystem::path& file) {
  return FromJson(ReadContentJson(file), file.string());
}

}  // namespace lastpiece
