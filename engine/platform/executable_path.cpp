/*
 * Asks Linux through the /proc/self/exe link; a failed read gives an empty path.
 */
#include "engine/platform/executable_path.h"

#include <system_error>

namespace engine {

std::filesystem::path ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

}  // namespace engine
