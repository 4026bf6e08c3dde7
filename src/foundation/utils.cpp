#include "foundation/utils.h"

#include <array>
#include <cmath>

#include "engine/localization/text_format.h"

namespace lastpiece {
namespace {

// About a thousand years: far beyond any play time.
constexpr float kLongestSeconds = 3.2e10f;

}  // namespace

std::string Utils::GetSizeInMemory(long bytesize) {
  static constexpr std::array<const char*, 5> kUnits = {"B", "KB", "MB", "GB", "TB"};
  double x = static_cast<double>(bytesize);
  std::size_t i = 0;
  while (x >= 1024 && i < kUnits.size() - 1) {
    x *= 0.0009765625;
    ++i;
  }
  return engine::Format("{0:0.##} {1}", x, kUnits[i]);
}

MinutesSeconds SplitMinutesSeconds(float seconds) {
  // A time read from a damaged save must not make the whole-number conversion undefined.
  if (!std::isfinite(seconds) || std::fabs(seconds) > kLongestSeconds) return {0, 0};
  return {static_cast<long long>(std::floor(seconds / 60.0f)),
          static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)))};
}

std::string FormatMinutesSeconds(float seconds) {
  return FormatMinutesSeconds(SplitMinutesSeconds(seconds));
}

std::string FormatMinutesSeconds(const MinutesSeconds& time) {
  return engine::Format("{0:00}:{1:00}", time.minutes, time.seconds);
}

}  // namespace lastpiece
