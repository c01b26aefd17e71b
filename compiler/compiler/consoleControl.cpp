#include "compiler/compiler/consoleControl.h"

#include <csignal>

namespace zrk::compiler::consoleControl {
namespace {

struct Control {
  int signal;
  uint32_t type;
};
constexpr Control controls[] = {{SIGINT, 0}, {SIGQUIT, 1}, {SIGHUP, 2}, {SIGTERM, 6}};
struct sigaction previous[std::size(controls)];

std::atomic<uint32_t> flag{noStop};
static_assert(std::atomic<uint32_t>::is_always_lock_free, "the stop flag is written from a signal handler");

void ctrlBreakHandler(int signal) {
  if (flag.load() != noStop) {
    // A second request: the default action ends the process now.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  for (const Control& c : controls)
    if (c.signal == signal) flag.store(c.type);
}

}  // namespace

std::atomic<uint32_t>& ctrlBreakOccured() { return flag; }

bool addHandler() {
  struct sigaction action {};
  action.sa_handler = ctrlBreakHandler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // reads of the file being compiled go on
  for (size_t i = 0; i < std::size(controls); ++i) {
    if (sigaction(controls[i].signal, &action, &previous[i]) != 0) {
      while (i-- > 0) sigaction(controls[i].signal, &previous[i], nullptr);
      return false;
    }
  }
  return true;
}

void removeHandler() {
  for (size_t i = 0; i < std::size(controls); ++i) sigaction(controls[i].signal, &previous[i], nullptr);
}

}  // namespace zrk::compiler::consoleControl
