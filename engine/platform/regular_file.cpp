#include "engine/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& reason, int error) {
  throw FileReadError(reason + ": " + std::strerror(error));
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path) {
  // Non-blocking, so that opening a FIFO returns at once and the check below can refuse it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    if (errno == ENXIO) throw FileReadError("is not a regular file");
    Fail("cannot be opened", errno);
  }
  const Descriptor file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) Fail("cannot be read", errno);
  if (S_ISDIR(info.st_mode)) throw FileReadError("is a directory");
  if (!S_ISREG(info.st_mode)) throw FileReadError("is not a regular file");
  std::string contents;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      Fail("cannot be read", errno);
    }
    if (count == 0) break;
    contents.append(buffer, static_cast<std::size_t>(count));
  }
  return contents;
}

}  // namespace engine
