#include "platform/jui/timerTable.h"

#include <algorithm>

namespace ZRK_JUI {

intptr_t TimerTable::start(WinHandle window, unsigned milliseconds, uint64_t now) {
  uint64_t interval = std::max(milliseconds, 1u);
  timers_.push_back({window, ++lastId_, interval, now + interval});
  return lastId_;
}

bool TimerTable::stop(WinHandle window, intptr_t id) {
  auto found = std::find_if(timers_.begin(), timers_.end(),
                            [&](const Timer& timer) { return timer.window == window && timer.id == id; });
  if (found == timers_.end()) return false;
  timers_.erase(found);
  return true;
}

void TimerTable::stopAll(WinHandle window) {
  std::erase_if(timers_, [&](const Timer& timer) { return timer.window == window; });
}

std::vector<TimerFiring> TimerTable::advance(uint64_t now) {
  std::vector<TimerFiring> firings;
  for (;;) {
    auto next = std::min_element(timers_.begin(), timers_.end(),
                                 [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (next == timers_.end() || next->due > now) return firings;
    firings.push_back({next->window, next->id});
    next->due += next->interval;
  }
}

}  // namespace ZRK_JUI
