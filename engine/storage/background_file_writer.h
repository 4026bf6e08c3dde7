#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Replaces whole files atomically (WriteFileAtomically) on a thread of its own, in the order
// asked, so that the caller's frame never waits for the disk. A write of a file that is still
// queued replaces the queued one: the file goes from one whole version to a later whole
// version, never through a mix. Destruction waits for every queued write.
class BackgroundFileWriter {
 public:
  // What identifies one version of a file on disk.
  struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
  };

  BackgroundFileWriter();
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  // Queues the write and returns its number (rising from 1).
  std::uint64_t Write(std::filesystem::path path, std::string contents);
  // Waits until every queued write has been carried out.
  void Flush();
  // Whether a write of the path is queued or running.
  bool Pending(const std::filesystem::path& path) const;
  // The stamp the file had right after the write with that number, when that write was the
  // path's last and it succeeded.
  std::optional<FileStamp> StampAfter(const std::filesystem::path& path,
                                      std::uint64_t number) const;
  // The failures since the last call, one message each, for the caller to report.
  std::vector<std::string> TakeErrors();

 private:
  struct Job {
    std::filesystem::path path;
    std::string contents;
    std::uint64_t number = 0;
  };
  struct Done {
    std::uint64_t number = 0;
    std::optional<FileStamp> stamp;
  };
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  std::optional<std::filesystem::path> running_;
  std::map<std::filesystem::path, Done> done_;
  std::vector<std::string> errors_;
  std::uint64_t next_ = 1;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
