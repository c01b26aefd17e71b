// A named thread of the system: a name that debuggers show, a stack of the
// size asked for (0: the smallest the system gives), and a handle that tells
// whether the body still runs and waits for its end with a time limit.
// The thread runs detached: dropping the handle neither waits nor stops it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "foundation/threads/syncEvent.h"

namespace zrk::threads {

class thread {
 public:
  // Starts body on a new thread. Raises zrk::Exception "thread::cannotStart"
  // (with the name under "Arguments") when the system starts none.
  static thread start(std::string_view name, std::function<void()> body, size_t stackSize = 0);

  // True until the body has returned (or left by an exception, which ends
  // the process as an uncaught exception of any thread does).
  bool isActive() const;
  // Waits for the body's end: waitObject0 once it has ended, waitTimeout
  // when milliseconds passed first.
  uint32_t wait(uint32_t milliseconds = infinite) const;

 private:
  explicit thread(std::shared_ptr<manualResetEvent> ended) : ended_(std::move(ended)) {}
  std::shared_ptr<manualResetEvent> ended_;
};

}  // namespace zrk::threads
