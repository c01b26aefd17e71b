#include "platform/console.h"

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace zrk::platform {
namespace {

// Runs write in a child whose standard output is a pipe; answers the bytes.
template <typename Write>
std::string captureOutput(Write write) {
  int p[2];
  if (::pipe(p) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(p[1], STDOUT_FILENO);
    write();
    ::_exit(0);
  }
  ::close(p[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = ::read(p[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  ::close(p[0]);
  ::waitpid(child, nullptr, 0);
  return out;
}

TEST(Console, NoColourWhenNotATerminal) {
  std::string out = captureOutput([] {
    writeConsole(ConsoleStream::output, u"error c150: \u00e9\n", ConsoleColour::red);
  });
  EXPECT_EQ(out, "error c150: \xC3\xA9\n");
  EXPECT_EQ(captureOutput([] { _exit(usesColour(ConsoleStream::output) ? 1 : 0); }), "");
}

}  // namespace
}  // namespace zrk::platform
