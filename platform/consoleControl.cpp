#include "platform/consoleControl.h"

#include <signal.h>

#include <csignal>
#include <iterator>

namespace zrk::platform::consoleControl {
namespace {

struct Control {
  int signal;
  uint32_t type;
};
constexpr Control controls[] = {{SIGINT, 0}, {SIGQUIT, 1}, {SIGHUP, 2}, {SIGTERM, 6}};
struct sigaction previous[std::size(controls)];
std::atomic<uint32_t> flag{noStop};
std::atomic<uint32_t> count{0};
std::atomic<SecondRequest> policy{SecondRequest::endsProcess};
static_assert(std::atomic<uint32_t>::is_always_lock_free, "the record is written from a signal handler");
static_assert(std::atomic<SecondRequest>::is_always_lock_free, "the policy is read from a signal handler");

void ctrlBreakHandler(int signal) {
  count.fetch_add(1);
  if (flag.load() != noStop) {
    // Only a program that lets a second request end it gets here again
    // for the same signal: the default action ends the process now.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  for (const Control& c : controls)
    if (c.signal == signal) flag.store(c.type);
  if (policy.load() == SecondRequest::isIgnored) std::signal(signal, SIG_IGN);
}

}  // namespace

std::atomic<uint32_t>& ctrlBreakOccured() { return flag; }

uint32_t requestCount() { return count.load(); }

bool addHandler(SecondRequest second) {
  flag.store(noStop);
  count.store(0);
  policy.store(second);
  struct sigaction action {};
  action.sa_handler = ctrlBreakHandler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // reads in progress go on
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

}  // namespace zrk::platform::consoleControl
