// Cross-process named locks and named manual-reset events, in place of
// Windows' named mutexes and events.
//
// A named lock is held by one thread at a time across all processes of the
// user. It is re-entrant within a thread (each lock needs its unlock), and
// the system releases it when the holding process dies, so a crash never
// leaves it stuck. Across processes it is an open-file-description lock on a
// file in the user's lock folder; within a process a per-name record hands it
// from thread to thread.
//
// A named event is a flag that any process of the user can set, reset and
// wait for: a marker file in the same folder.
//
// On Windows both are the system's named mutexes and events; a mutex whose
// holder died is abandoned and counts as acquired.
//
// Names are any text; characters outside [A-Za-z0-9._-] are escaped, and
// very long names are shortened with a hash, to make the file name. The
// folder is $ZRK_LOCK_DIR when set, else $XDG_RUNTIME_DIR/zarnik, else
// /tmp/zarnik-<uid>.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace zrk::platform {

// Linux: the file that stands for the named object (a lock or an event).
std::string namedObjectPath(std::u16string_view name, std::string_view suffix);

class NamedLock {
 public:
  explicit NamedLock(std::u16string_view name);
  ~NamedLock();
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;

  void lock();
  bool tryLock();
  // Fails when the lock could not be had within timeout.
  bool tryLockFor(std::chrono::milliseconds timeout);
  void unlock();

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

class NamedEvent {
 public:
  explicit NamedEvent(std::u16string_view name);

  void set();
  void reset();
  bool isSet() const;
  // Waits until the event is set or timeout passes; answers isSet().
  bool waitFor(std::chrono::milliseconds timeout) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace zrk::platform
