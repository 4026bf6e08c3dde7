/*
 * Turns play time and timestamps into plain text for saved games. The functions keep no state;
 * OpenedFileText and SavedGameDescription build their lines from the two formatters, while
 * PlayedTimeOf prepares a duration from a float of seconds.
 */
#include "progress/saved_game_texts.h"

#include <cmath>
#include <cstdio>

namespace lastpiece {
namespace {

// Far beyond any real play time, and safe to convert.
constexpr double kMaxPlayedSeconds = 1e12;

}  // namespace

std::chrono::milliseconds PlayedTimeOf(float totalPlaytimeSeconds) {
  const double total = totalPlaytimeSeconds;
  // Written as a negated comparison so that NaN, for which every comparison is false, also gives
  // zero.
  if (!(total > 0)) return std::chrono::milliseconds(0);
  // Infinity is cut to the limit here, so the casts to int64 below stay in range. 125.7 seconds
  // becomes 2 minutes and 5 seconds, the fraction being dropped.
  const double clamped = std::fmin(total, kMaxPlayedSeconds);
  const auto minutes = static_cast<std::int64_t>(std::floor(clamped / 60));
  const auto seconds = static_cast<std::int64_t>(std::floor(std::fmod(clamped, 60)));
  return std::chrono::minutes(minutes) + std::chrono::seconds(seconds);
}

std::string TimeSpanText(std::chrono::milliseconds span) {
  // The sign is split off first, so the divisions and remainders below work on a magnitude.
  // 90061500 ms gives 1 day, 01:01:01 and 500 ms left over, written as "1.01:01:01.5000000".
  const bool negative = span.count() < 0;
  const std::int64_t ms = negative ? -span.count() : span.count();
  const std::int64_t totalSeconds = ms / 1000;
  const std::int64_t days = totalSeconds / 86400;
  char text[64];
  int length = std::snprintf(text, sizeof text, "%s", negative ? "-" : "");
  if (days != 0)
    length +=
        std::snprintf(text + length, sizeof text - length, "%lld.", static_cast<long long>(days));
  length += std::snprintf(text + length, sizeof text - length, "%02lld:%02lld:%02lld",
                          static_cast<long long>(totalSeconds / 3600 % 24),
                          static_cast<long long>(totalSeconds / 60 % 60),
                          static_cast<long long>(totalSeconds % 60));
  if (ms % 1000 != 0) {
    // Seven digits: ten-millionths of a second.
    std::snprintf(text + length, sizeof text - length, ".%07lld",
                  static_cast<long long>(ms % 1000 * 10000));
  }
  return text;
}

std::string DateTimeText(const engine::LocalDateTime& m) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", m.year, m.month, m.day, m.hour,
                m.minute, m.second);
  return text;
}

std::string OpenedFileText(const engine::SavedGameMetadata& metadata) {
  return "Successfully opened file: " + metadata.filename + "\nLast Modified Timestamp: " +
         DateTimeText(engine::Clock::ToLocal(metadata.lastModifiedTimestamp)) +
         "\nTotal Time Played: " + TimeSpanText(metadata.totalTimePlayed);
}

std::string SavedGameDescription(const engine::LocalDateTime& now) {
  return "Saved game at " + DateTimeText(now);
}

}  // namespace lastpiece
