/*
 * Swaps the log's sink and enabled flag and puts both back at the end, so nested captures must end
 * in reverse order.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/log/log.h"

namespace engine {

// Collects error lines while alive.
class LogCapture {
 public:
  LogCapture() {
    wasEnabled_ = Log::IsEnabled();
    Log::SetEnabled(true);
    // The sink holds this, so the object must stay in place.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
  }
  ~LogCapture() {
    Log::SetSink(std::move(previous_));
    Log::SetEnabled(wasEnabled_);
  }
  std::vector<std::string> errors;

 private:
  Log::Sink previous_;
  bool wasEnabled_ = true;
};

}  // namespace engine
