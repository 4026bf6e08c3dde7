#include "puzzle/tuning.h"

#include <cmath>
#include <sstream>

#include "puzzle/content_json.h"

namespace lastpiece {
namespace {

// What a tuning number may be. Checked on the parsed double, before it is narrowed: a float or
// an int cannot hold what JSON can write, and a value far outside these breaks the board, the
// countdown or the coin sums.
struct Range {
  double min;
  double max;
  bool whole;
};

constexpr Range kTileSize{0.01, 100, false};      // world units per cell
constexpr Range kTimerSeconds{1, 5999, false};    // the countdown shows up to 99:59
constexpr Range kPoints{0, 10000, true};          // coins a single puzzle pays
constexpr Range kMinDropDistance{0, 100, false};  // world units, as the tile size
constexpr Range kLowSecondsBlink{0, 5999, true};  // within the countdown

std::string Text(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

double InRange(double value, const Range& range, const std::string& where,
               const std::string& source) {
  if (!std::isfinite(value) || value < range.min || value > range.max) {
    ThrowContentError(
        source, where + " is out of range (" + Text(range.min) + " to " + Text(range.max) + ")");
  }
  if (range.whole && value != std::floor(value)) {
    ThrowContentError(source, where + " is not a whole number");
  }
  return value;
}

double Require(const nlohmann::json& object, const char* key, const std::string& where,
               const std::string& source, const Range& range) {
  return InRange(RequireNumber(object, key, where, source), range, where + "." + key, source);
}

template <class T>
PerDifficulty<T> ReadPerDifficulty(const nlohmann::json& root, const char* key,
                                   const std::string& source, const Range& range) {
  const auto& table = RequireMember(root, key, "tuning", source);
  const std::string where = std::string("tuning.") + key;
  PerDifficulty<T> values;
  const std::pair<const char*, T*> members[] = {{"Easy", &values.easy},
                                                {"Intermediate", &values.intermediate},
                                                {"Advanced", &values.advanced},
                                                {"Expert", &values.expert}};
  for (const auto& [name, out] : members) {
    *out = static_cast<T>(Require(table, name, where, source, range));
  }
  return values;
}

template <class T>
void ReadOptional(const nlohmann::json& root, const char* key, const std::string& source,
                  const Range& range, T& out) {
  if (!root.contains(key)) return;
  out = static_cast<T>(Require(root, key, "tuning", source, range));
}

Tuning TuningFromJson(const nlohmann::json& root, const std::string& source) {
  Tuning tuning;
  tuning.tileSize = static_cast<float>(Require(root, "tileSize", "tuning", source, kTileSize));
  tuning.timerSeconds = ReadPerDifficulty<float>(root, "timerSeconds", source, kTimerSeconds);
  tuning.completionPoints = ReadPerDifficulty<int>(root, "completionPoints", source, kPoints);
  tuning.maxTimePoints = ReadPerDifficulty<int>(root, "maxTimePoints", source, kPoints);
  ReadOptional(root, "minDropDistance", source, kMinDropDistance, tuning.minDropDistance);
  ReadOptional(root, "lowSecondsTimeStartBlink", source, kLowSecondsBlink,
               tuning.lowSecondsTimeStartBlink);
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
