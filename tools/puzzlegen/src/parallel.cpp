/*
 * Hands out job indices from one shared counter to the calling thread and its helpers, so a thread
 * that finishes early simply takes the next one. A job that throws does not stop the remaining
 * jobs.
 */
#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace puzzlegen {

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job) {
  // hardware_concurrency may return 0, hence the floor of one.
  const std::size_t threads =
      std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        job(i);
      } catch (...) {
        // The first failure is passed on to the caller once every thread has stopped.
        const std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::jthread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // Destroying the jthreads joins them, so `failure` can be read below without the lock.
  pool.clear();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace puzzlegen
