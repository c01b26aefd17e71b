// Runs zrkCompiler as a child process (under the build's emulator when
// there is one), with standard output captured.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/tests/treePaths.h"

namespace zrk::compiler::testing {

class ChildProcess {
 public:
  // environment: extra "NAME=value" entries; directory: the child's
  // current directory.
  ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const std::string& directory) {
    std::string program = platform::testing::buildPath(ZRK_COMPILER_PROGRAM);
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 1);
      ::close(fds[0]);
      ::close(fds[1]);
      if (chdir(directory.c_str()) != 0) _exit(127);
      for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
      std::vector<std::string> all;
#ifdef ZRK_PROGRAM_EMULATOR
      all.push_back(ZRK_PROGRAM_EMULATOR);
#endif
      all.push_back(program);
      all.insert(all.end(), arguments.begin(), arguments.end());
      std::vector<char*> argv;
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~ChildProcess() {
    if (out_ >= 0) ::close(out_);
  }
  pid_t pid() const { return pid_; }
  void signal(int number) { kill(pid_, number); }

  // Reads standard output to its end and waits for the child: (output, wait status).
  std::pair<std::string, int> finish() {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out_, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    int status = 0;
    waitpid(pid_, &status, 0);
    return {text, status};
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

// Exit code of a child that ended normally; -1 otherwise.
inline int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace zrk::compiler::testing
