#include "linker/platform/interruptSignals.h"

#include <atomic>
#include <csignal>

namespace zrk::link::platform {
namespace {

std::atomic<uint32_t> received{0};
static_assert(std::atomic<uint32_t>::is_always_lock_free, "the handler needs a lock-free counter");

constexpr int handledSignals[] = {SIGINT, SIGTERM, SIGQUIT};

extern "C" void onSignal(int number) {
  std::signal(number, SIG_IGN);
  received.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

void installInterruptHandlers() {
  received.store(0);
  for (int number : handledSignals) std::signal(number, onSignal);
}

uint32_t interruptCount() { return received.load(std::memory_order_relaxed); }

}  // namespace zrk::link::platform
