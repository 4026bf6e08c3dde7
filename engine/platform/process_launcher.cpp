#include "engine/platform/process_launcher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

void CloseDescriptor(int fd) {
  if (fd >= 0) ::close(fd);
}

}  // namespace

bool LaunchDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return false;
  // Everything the children touch is prepared before the fork: only async-signal-safe calls
  // may follow it in a process with threads.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  // The grandchild reports a failed exec through this pipe; a successful exec closes it empty.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;

  pid_t child = ::fork();
  if (child < 0) {
    CloseDescriptor(report[0]);
    CloseDescriptor(report[1]);
    return false;
  }
  if (child == 0) {
    ::close(report[0]);
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::setsid();
      ::execvp(args[0], args.data());
      int error = errno;
      [[maybe_unused]] ssize_t ignored = ::write(report[1], &error, sizeof error);
      ::_exit(127);
    }
    int error = grandchild < 0 ? errno : 0;
    if (error != 0) {
      [[maybe_unused]] ssize_t ignored = ::write(report[1], &error, sizeof error);
    }
    ::_exit(0);  // the grandchild is adopted by init, which reaps it
  }

  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t count;
  do {
    count = ::read(report[0], &error, sizeof error);
  } while (count < 0 && errno == EINTR);
  ::close(report[0]);
  return count == 0;
}

}  // namespace engine
