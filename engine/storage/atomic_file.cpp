/*
 * Changes and reads files through POSIX calls, flushing the directory after each rename or delete.
 * A write follows links to the real target, fills and syncs a temporary file in the same
 * directory, renames it into place and syncs the directory; that order is what protects the old
 * contents. Temporary names are built from the target's name, which lets the cleanup functions
 * recognise leftovers of interrupted writes. Failures surface as std::system_error, except in
 * cleanup, which ignores failed removals.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// A temporary for save.json is named like .save.json.tmp.Ab12Cd. Creation and cleanup both rely on
// this layout, so the marker, the suffix size and the X pattern must change together.
constexpr std::string_view kTempMarker = ".tmp.";
constexpr std::size_t kTempSuffixSize = 6;  // the XXXXXX of mkostemp

std::string TempPrefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + std::string(kTempMarker);
}

// Closes the descriptor and removes the temporary file unless the write was committed.
class TempFile {
 public:
  explicit TempFile(const std::filesystem::path& target) {
    // The file lies beside the target because rename cannot cross file systems.
    std::string pattern = (target.parent_path() / (TempPrefix(target) + "XXXXXX")).string();
    path_.assign(pattern.begin(), pattern.end());
    // mkostemp writes the chosen name into this buffer, so it must be writable and end in a null;
    // path() then returns the real name.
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
    // A second call does nothing, so the destructor can follow an explicit Close. The descriptor
    // is forgotten even when close fails: its number may already be free, and closing it again
    // could hit another file.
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
    // write may take less than it was offered: if 4096 of 10000 bytes go out, the loop continues
    // with the remaining 5904. An interrupted call has consumed nothing and is repeated.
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
  // Saved now because the close below may overwrite errno.
  int error = errno;
  ::close(fd);
  // Some file systems cannot sync a directory; the rename itself has still happened.
  if (result != 0 && error != EINVAL)
    ThrowErrno(error, "cannot sync directory " + directory.string());
}

// Where a write of `path` goes: the end of its chain of symbolic links (a link that points
// nowhere gives the file it names).
std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  // The limit turns a circle of links into an ELOOP error instead of an endless loop.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat status {};
    // A failed lstat also ends the walk, which is how a file that does not exist yet becomes a
    // valid target.
    if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
    std::error_code error;
    const std::filesystem::path link = std::filesystem::read_symlink(target, error);
    if (error) ThrowErrno(error.value(), "cannot follow the link " + target.string());
    // A relative link counts from the directory holding it: /data/cur pointing to v2/cur leads to
    // /data/v2/cur.
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  ThrowErrno(ELOOP, "cannot follow the links from " + path.string());
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& requested, std::string_view contents) {
  const std::filesystem::path path = FollowLinks(requested);
  // A bare file name has an empty parent, which cannot be opened for the sync, so the current
  // directory is named explicitly.
  std::filesystem::path directory = path.parent_path().empty() ? "." : path.parent_path();
  TempFile temp(directory / path.filename());
  const std::string what = "cannot write " + requested.string();
  struct stat replaced {};
  // mkostemp creates the file for its owner only; the old file's mode, including the setuid,
  // setgid and sticky bits, is put on it before the rename makes it visible under the target's
  // name.
  if (::stat(path.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode) &&
      ::fchmod(temp.fd(), replaced.st_mode & 07777) != 0) {
    ThrowErrno(errno, what);
  }
  WriteAll(temp.fd(), contents, what);
  // The data must reach the disk before the rename does, or a power cut could leave the target's
  // name on an incomplete file.
  if (::fsync(temp.fd()) != 0) ThrowErrno(errno, what);
  if (int error = temp.Close(); error != 0) ThrowErrno(error, what);
  if (::rename(temp.path(), path.c_str()) != 0) ThrowErrno(errno, what);
  // The temporary name is gone after the rename, so the destructor has nothing left to unlink.
  temp.Commit();
  SyncDirectory(directory);
}

bool RenameFileDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    if (errno == ENOENT) return false;
    ThrowErrno(errno, "cannot move " + from.string() + " to " + to.string());
  }
  // One sync covers both names, since they share a directory.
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

namespace {

// Removes the regular files of `directory` that are temporaries of a write of a file whose name
// `isTarget` accepts.
template <class IsTarget>
void RemoveTemporariesOf(const std::filesystem::path& directory, IsTarget isTarget) {
  std::error_code error;
  // Names are collected first and unlinked after the walk, so the directory does not change under
  // the iterator.
  std::vector<std::filesystem::path> stale;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The leading dot, marker and random part take 1 + 5 + 6 = 12 characters. The 21 characters of
    // .save.json.tmp.Ab12Cd thus leave 9, the name save.json, for isTarget. A name of 12 or fewer
    // has no room for a target.
    const std::size_t affixes = 1 + kTempMarker.size() + kTempSuffixSize;
    if (name.size() <= affixes || name.front() != '.' ||
        name.compare(name.size() - kTempSuffixSize - kTempMarker.size(), kTempMarker.size(),
                     kTempMarker) != 0 ||
        !isTarget(std::string_view(name).substr(1, name.size() - affixes))) {
      continue;
    }
    // is_regular_file looks through links, so the second test is needed to leave symbolic links
    // alone.
    if (it->is_regular_file(error) && !it->is_symlink(error)) stale.push_back(it->path());
  }
  for (const std::filesystem::path& file : stale) ::unlink(file.c_str());
}

}  // namespace

void RemoveStaleTemporaryFiles(const std::filesystem::path& requested) {
  std::filesystem::path path;
  try {
    // Temporaries lie beside the link's final target, so the same walk as for writing finds their
    // directory.
    path = FollowLinks(requested);
  } catch (const std::system_error&) {
    return;
  }
  const std::filesystem::path directory = path.parent_path().empty() ? "." : path.parent_path();
  const std::string target = path.filename().string();
  RemoveTemporariesOf(directory, [&](std::string_view name) { return name == target; });
}

void RemoveStaleTemporaryFilesIn(const std::filesystem::path& folder, std::string_view suffix) {
  RemoveTemporariesOf(folder, [suffix](std::string_view name) {
    // With the suffix .json, a.json matches but a file named just .json does not.
    return name.size() > suffix.size() && name.ends_with(suffix);
  });
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  // Non-blocking, so that a FIFO in the file's place cannot hold the caller; it is refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowErrno(errno, "cannot open " + path.string());
  }
  struct stat status {};
  // The check is made on the open descriptor, so it describes the very file that is read, even if
  // the path is replaced meanwhile.
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    ThrowErrno(error, "cannot read " + path.string());
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    if (S_ISDIR(status.st_mode)) ThrowErrno(EISDIR, "cannot read " + path.string());
    ThrowErrno(EINVAL, "cannot read " + path.string() + ", which is not a regular file");
  }
  std::string contents;
  char buffer[64 * 1024];
  for (;;) {
    // Reads until a count of 0 marks the end instead of trusting the size from fstat, so a file
    // that grows or shrinks meanwhile is still read to its end.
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
