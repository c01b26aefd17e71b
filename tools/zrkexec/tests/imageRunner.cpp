#include "tools/zrkexec/tests/imageRunner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "foundation/ustring.h"
#include "tools/zrkexec/imageRun.h"

namespace zrk::exec::testing {

RunOutcome runInChild(const std::string& folder, const std::function<int()>& body) {
  int errors[2];
  if (::pipe(errors) != 0) return {};
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(errors[0]);
    ::dup2(errors[1], 2);
    if (::chdir(folder.c_str()) != 0) ::_exit(125);
    const int code = body();
    std::fflush(stderr);
    ::_exit(code);
  }
  ::close(errors[1]);
  RunOutcome outcome;
  char buffer[4096];
  for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) > 0;) outcome.errors.append(buffer, static_cast<size_t>(n));
  ::close(errors[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

}  // namespace zrk::exec::testing

namespace zrk::exec::testing {

RunOutcome runInChild(const std::string& folder, const std::string& image, const std::function<void()>& before) {
  return runInChild(folder, [&] {
    if (before) before();
    return runImage(fromUtf8Lossy(image));
  });
}

}  // namespace zrk::exec::testing
