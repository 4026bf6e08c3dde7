#include "engine/platform/regular_file.h"

#include <system_error>

#include "engine/storage/atomic_file.h"

namespace engine {

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path) {
  try {
    return ReadWholeFile(path);
  } catch (const std::system_error& error) {
    // The store's reader refuses anything but a regular file without blocking; only the
    // wording differs, as the callers name the file themselves.
    if (error.code() == std::errc::is_a_directory) throw FileReadError("is a directory");
    if (error.code() == std::errc::invalid_argument) throw FileReadError("is not a regular file");
    throw FileReadError("cannot be read: " + error.code().message());
  }
}

}  // namespace engine
