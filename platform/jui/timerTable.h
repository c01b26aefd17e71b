// The timers of the headless window system: each fires every interval of a
// clock that the system's user moves on.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/jui/juiEvent.h"

namespace ZRK_JUI {

struct TimerFiring {
  WinHandle window = 0;
  intptr_t id = 0;
  bool operator==(const TimerFiring&) const = default;
};

class TimerTable {
 public:
  // A new timer of the window, first due one interval from now; its id is
  // new within the table (from 1). An interval of 0 counts as 1.
  intptr_t start(WinHandle window, unsigned milliseconds, uint64_t now);
  // False when the window has no such timer.
  bool stop(WinHandle window, intptr_t id);
  void stopAll(WinHandle window);
  // Moves the clock to now and gives every firing due by then, in time
  // order (timers due at one moment in the order they were started); a
  // timer fires as many times as its intervals passed.
  std::vector<TimerFiring> advance(uint64_t now);

 private:
  struct Timer {
    WinHandle window;
    intptr_t id;
    uint64_t interval;
    uint64_t due;
  };
  std::vector<Timer> timers_;
  intptr_t lastId_ = 0;
};

}  // namespace ZRK_JUI
