#pragma once

// For benchmarks that measure fresh processes: a binary runs itself (or another program) again in
// a child mode, so neither side of a comparison profits from libraries or caches the other loaded.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

namespace bench {

inline std::int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Seconds of CPU on that clock (CLOCK_PROCESS_CPUTIME_ID, CLOCK_THREAD_CPUTIME_ID).
inline double CpuSeconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct ChildOutput {
  std::string text;  // what it printed
  long peakRssKb = 0;
};

// Runs the program at `path` as `name mode side <stamp> [extra]`, the stamp being MonotonicNs()
// just before the exec. Nothing when it cannot run or does not exit with 0.
inline std::optional<ChildOutput> RunProgram(const char* path, const char* name, const char* mode,
                                             const char* side, const char* extra = nullptr) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) {
    close(out[0]);
    close(out[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%lld", static_cast<long long>(MonotonicNs()));
    char* const args[] = {const_cast<char*>(name),  const_cast<char*>(mode),
                          const_cast<char*>(side),  stamp,
                          const_cast<char*>(extra), nullptr};
    execv(path, args);
    _exit(127);
  }
  close(out[1]);
  ChildOutput result;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  result.peakRssKb = usage.ru_maxrss;
  return result;
}

// Runs this binary again as `name mode side <stamp>`.
inline std::optional<ChildOutput> RunSelf(const char* name, const char* mode, const char* side) {
  return RunProgram("/proc/self/exe", name, mode, side);
}

}  // namespace bench
