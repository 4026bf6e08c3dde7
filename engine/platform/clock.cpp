/*
 * Gives the current moment, from a replaceable source, and splits moments into local calendar
 * fields.
 */
#include "engine/platform/clock.h"

#include <ctime>
#include <utility>

namespace engine {
namespace {

Clock::Source& CurrentSource() {
  static Clock::Source source;
  return source;
}

}  // namespace

Clock::TimePoint Clock::Now() {
  const Source& source = CurrentSource();
  return source ? source() : std::chrono::system_clock::now();
}

LocalDateTime Clock::ToLocal(TimePoint moment) {
  // Floor rounds down before 1970 too: half a second before the epoch is second -1, not 0.
  std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(moment));
  std::tm local{};
  ::localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0.
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
}

void Clock::SetSource(Source source) {
  CurrentSource() = std::move(source);
}

}  // namespace engine
