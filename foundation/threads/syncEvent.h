// Events that threads wait for: a manual-reset event stays set until it is
// reset and releases every waiter; an auto-reset event releases one waiter
// and is reset by that release (a set with no waiter is kept for the next).
// Waits answer waitObject0 or waitTimeout (waitResult.h).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "foundation/threads/waitResult.h"

namespace zrk::threads {

class syncEvent {
 public:
  enum class reset { manual, automatic };
  explicit syncEvent(reset kind, bool initiallySet = false) : kind_(kind), set_(initiallySet) {}

  void setSignaled();
  void resetSignaled();
  // Waits at most milliseconds (infinite: no limit).
  uint32_t wait(uint32_t milliseconds = infinite);
  bool isSignaled() const;

 private:
  const reset kind_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool set_;
};

class manualResetEvent : public syncEvent {
 public:
  explicit manualResetEvent(bool initiallySet = false) : syncEvent(reset::manual, initiallySet) {}
};

class autoResetEvent : public syncEvent {
 public:
  explicit autoResetEvent(bool initiallySet = false) : syncEvent(reset::automatic, initiallySet) {}
};

}  // namespace zrk::threads
