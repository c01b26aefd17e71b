// A forked child process for tests of sharing between processes: the child
// runs a body and ends; parent and child exchange 32-bit words through two
// pipes. The child never returns into the test framework: it leaves with
// _exit (status 0 after its body), so a failure in it is a word it sends
// or a status the parent checks.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace chainDB::testing {

// One end of the channel.
class Channel {
 public:
  Channel(int in, int out) : in_(in), out_(out) {}
  void send(uint32_t word) const { (void)!::write(out_, &word, sizeof word); }
  // The next word; 0xFFFFFFFF when the other side has gone.
  uint32_t receive() const {
    uint32_t word = 0;
    return ::read(in_, &word, sizeof word) == sizeof word ? word : 0xFFFFFFFF;
  }

 private:
  int in_;
  int out_;
};

class ForkedProcess {
 public:
  template <typename Body>
  explicit ForkedProcess(Body&& body) {
    int down[2], up[2];
    if (::pipe(down) != 0 || ::pipe(up) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(down[1]);
      ::close(up[0]);
      body(Channel(down[0], up[1]));
      ::_exit(0);
    }
    ::close(down[0]);
    ::close(up[1]);
    toChild_ = down[1];
    fromChild_ = up[0];
  }
  ForkedProcess(const ForkedProcess&) = delete;
  ForkedProcess& operator=(const ForkedProcess&) = delete;
  ~ForkedProcess() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      wait();
    }
    if (toChild_ >= 0) ::close(toChild_);
    if (fromChild_ >= 0) ::close(fromChild_);
  }

  Channel channel() const { return Channel(fromChild_, toChild_); }
  void send(uint32_t word) const { channel().send(word); }
  uint32_t receive() const { return channel().receive(); }
  void kill() const { ::kill(pid_, SIGKILL); }
  // The child's exit status, or -1 when a signal ended it.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  bool ended_ = false;
};

}  // namespace chainDB::testing
