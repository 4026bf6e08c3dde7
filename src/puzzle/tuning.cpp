#include "puzzle/tuning.h"

#include <cmath>
#include <type_traits>

#include "puzzle/content_json.h"

namespace lastpiece {
namespace {

template <class T>
PerDifficulty<T> ReadPerDifficulty(const nlohmann::json& root, const char* key,
                                   const std::string& source, bool positive) {
  const auto& table = RequireMember(root, key, "tuning", source);
  const std::string where = std::string("tuning.") + key;
  PerDifficulty<T> values;
  const std::pair<const char*, T*> members[] = {{"Easy", &values.easy},
                                                {"Intermediate", &values.intermediate},
                                                {"Advanced", &values.advanced},
                                                {"Expert", &values.expert}};
  for (const auto& [name, out] : members) {
    const double value = RequireNumber(table, name, where, source);
    if (!std::isfinite(value) || value < 0 || (positive && value <= 0)) {
      ThrowContentError(source, where + "." + name + " is out of range");
    }
    if constexpr (std::is_integral_v<T>) {
      if (value != std::floor(value) || value > 1e9) {
        ThrowContentError(source, where + "." + name + " is not a whole number");
      }
    }
    *out = static_cast<T>(value);
  }
  return values;
}

template <class T>
void ReadOptional(const nlohmann::json& root, const char* key, const std::string& source, T& out) {
  if (!root.contains(key)) return;
  const double value = RequireNumber(root, key, "tuning", source);
  if (!std::isfinite(value) || value < 0 || value > 1e9) {
    ThrowContentError(source, std::string("tuning.") + key + " is out of range");
  }
  if constexpr (std::is_integral_v<T>) {
    if (value != std::floor(value)) {
      ThrowContentError(source, std::string("tuning.") + key + " is not a whole number");
    }
  }
  out = static_cast<T>(value);
}

Tuning TuningFromJson(const nlohmann::json& root, const std::string& source) {
  Tuning tuning;
  const double tileSize = RequireNumber(root, "tileSize", "tuning", source);
  if (!std::isfinite(tileSize) || tileSize <= 0) {
    ThrowContentError(source, "tuning.tileSize must be a positive number");
  }
  tuning.tileSize = static_cast<float>(tileSize);
  tuning.timerSeconds = ReadPerDifficulty<float>(root, "timerSeconds", source, true);
  tuning.completionPoints = ReadPerDifficulty<int>(root, "completionPoints", source, false);
  tuning.maxTimePoints = ReadPerDifficulty<int>(root, "maxTimePoints", source, false);
  ReadOptional(root, "minDropDistance", source, tuning.minDropDistance);
  ReadOptional(root, "lowSecondsTimeStartBlink", source, tuning.lowSecondsTimeStartBlink);
  return tuning;
}

}  // namespace

Tuning ParseTuning(std::string_view json, const std::string& source) {
  return TuningFromJson(ParseContentJson(json, source), source);
}

Tuning LoadTuning(const std::filesystem::path& file) {
  return TuningFromJson(ReadContentJson(file), file.string());
}

}  // namespace lastpiece
