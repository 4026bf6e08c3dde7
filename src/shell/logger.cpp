/*
 * Switches engine logging off with one static call when Init runs.
 */
#include "shell/logger.h"

#include "engine/log/log.h"

namespace lastpiece {

void Logger::Init() {
  engine::Log::SetEnabled(false);
}

}  // namespace lastpiece
