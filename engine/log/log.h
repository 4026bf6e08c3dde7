#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Off switch as the game wants it at start; a sink replaces stderr (tests
// capture lines with one).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  // Replaces the output; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);
};

}  // namespace engine
