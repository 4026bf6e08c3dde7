#pragma once

#include <chrono>
#include <compare>
#include <functional>

namespace engine {

// A wall-clock moment broken into the device's local time zone.
struct LocalDateTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  auto operator<=>(const LocalDateTime&) const = default;
};

// The local date and time. Tests replace the source to fix "now".
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Source = std::function<TimePoint()>;

  static TimePoint Now();
  static LocalDateTime LocalNow() { return ToLocal(Now()); }
  static LocalDateTime ToLocal(TimePoint moment);

  // Replaces the system clock; an empty source restores it.
  static void SetSource(Source source);
};

}  // namespace engine
