#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// Why a file could not be read; the message is the reason alone ("is a directory"), so that the
// caller can name the file its own way.
class FileReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole content of a regular file, or nothing when there is no file at `path`. Anything else
// there (a directory, a FIFO, a device) throws FileReadError at once, never waiting on a FIFO;
// so does a file that cannot be read.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path);

}  // namespace engine
