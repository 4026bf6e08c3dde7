#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace engine {
namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// Closes the descriptor and removes the temporary file unless the write was committed.
class TempFile {
 public:
  explicit TempFile(const std::filesystem::path& target) {
    std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".tmp.XXXXXX")).string();
    path_.assign(pattern.begin(), pattern.end());
    path_.push_back('\0');
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) ThrowErrno(errno, "cannot create a temporary file beside " + target.string());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    Close();
    if (!committed_) ::unlink(path_.data());
  }

  int fd() const { return fd_; }
  const char* path() const { return path_.data(); }
  // Returns 0 or the error close reported (a late write error on some file systems).
  int Close() {
    if (fd_ < 0) return 0;
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }
  void Commit() { committed_ = true; }

 private:
  std::vector<char> path_;
  int fd_ = -1;
  bool committed_ = false;
};

void WriteAll(int fd, std::string_view bytes, const std::string& what) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, what);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void SyncDirectory(const std::filesystem::path& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, "cannot open directory " + directory.string());
  int result = ::fsync(fd);
  int error = errno;
  ::close(fd);
  // Some file systems cannot sync a directory; the rename itself has still happened.
  if (result != 0 && error != EINVAL)
    ThrowErrno(error, "cannot sync directory " + directory.string());
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
  std::filesystem::path directory = path.parent_path().empty() ? "." : path.parent_path();
  TempFile temp(directory / path.filename());
  const std::string what = "cannot write " + path.string();
  WriteAll(temp.fd(), contents, what);
  if (::fsync(temp.fd()) != 0) ThrowErrno(errno, what);
  if (int error = temp.Close(); error != 0) ThrowErrno(error, what);
  if (::rename(temp.path(), path.c_str()) != 0) ThrowErrno(errno, what);
  temp.Commit();
  SyncDirectory(directory);
}

bool RenameFileDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    if (errno == ENOENT) return false;
    ThrowErrno(errno, "cannot move " + from.string() + " to " + to.string());
  }
  SyncDirectory(to.parent_path().empty() ? "." : to.parent_path());
  return true;
}

bool RemoveFileDurably(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return false;
    ThrowErrno(errno, "cannot delete " + path.string());
  }
  SyncDirectory(path.parent_path().empty() ? "." : path.parent_path());
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowErrno(errno, "cannot open " + path.string());
  }
  std::string contents;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      ThrowErrno(error, "cannot read " + path.string());
    }
    if (count == 0) break;
    contents.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return contents;
}

}  // namespace engine
