/*
 * Callers queue whole-file jobs and one worker thread carries them out with the lock released, so
 * a slow disk holds up neither Write nor Pending. A job moves from queue_ to running_ to done_,
 * and each step is a single change under mutex_, so no caller can catch it between two places.
 * Flush sleeps until the queue and running_ are both empty, while failures gather in errors_ until
 * someone takes them.
 */
#include "engine/storage/background_file_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/storage/atomic_file.h"

namespace engine {
namespace {

std::optional<BackgroundFileWriter::FileStamp> StampOf(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return BackgroundFileWriter::FileStamp{
      static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
      static_cast<std::int64_t>(status.st_size),
      static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

}  // namespace

// thread_ is declared last, so the mutex, conditions and queue that Run uses are built before the
// thread starts.
BackgroundFileWriter::BackgroundFileWriter() : thread_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::uint64_t BackgroundFileWriter::Write(std::filesystem::path path, std::string contents) {
  std::uint64_t number = 0;
  {
    std::lock_guard lock(mutex_);
    number = next_++;
    // At most one job per path waits here. With A as 1 and B as 2 queued, another write of A
    // leaves B 2, A 3. A job already running is no longer in the queue and still finishes first.
    std::erase_if(queue_, [&path](const Job& job) { return job.path == path; });
    queue_.push_back({std::move(path), std::move(contents), number});
  }
  wake_.notify_one();
  return number;
}

void BackgroundFileWriter::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

bool BackgroundFileWriter::Pending(const std::filesystem::path& path) const {
  std::lock_guard lock(mutex_);
  if (running_ == path) return true;
  return std::any_of(queue_.begin(), queue_.end(),
                     [&path](const Job& job) { return job.path == path; });
}

std::optional<BackgroundFileWriter::FileStamp> BackgroundFileWriter::StampAfter(
    const std::filesystem::path& path, std::uint64_t number) const {
  std::lock_guard lock(mutex_);
  auto done = done_.find(path);
  // A replaced job's number never gets here, so asking for it yields nothing.
  if (done == done_.end() || done->second.number != number) return std::nullopt;
  return done->second.stamp;
}

std::vector<std::string> BackgroundFileWriter::TakeErrors() {
  std::lock_guard lock(mutex_);
  return std::exchange(errors_, {});
}

void BackgroundFileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, with everything written
    Job job = std::move(queue_.front());
    queue_.pop_front();
    running_ = job.path;
    lock.unlock();
    Done done{job.number, std::nullopt};
    std::string error;
    try {
      WriteFileAtomically(job.path, job.contents);
      // Taken before the next job starts, so a later write from this queue cannot be mistaken for
      // this one.
      done.stamp = StampOf(job.path);
    } catch (const std::exception& e) {
      error = e.what();
    }
    lock.lock();
    // A failure is recorded too, with an empty stamp, so an earlier success for the path does not
    // linger.
    done_[job.path] = done;
    if (!error.empty()) errors_.push_back(std::move(error));
    running_.reset();
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace engine
