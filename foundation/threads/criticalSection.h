// A critical section: a lock that the thread holding it may take again
// (each enter needs its leave). Not shared between processes.
#pragma once

#include <mutex>

namespace zrk::threads {

class criticalSection {
 public:
  void enter() { mutex_.lock(); }
  // Succeeds when the lock was free or is this thread's already.
  bool tryEnter() { return mutex_.try_lock(); }
  void leave() { mutex_.unlock(); }

  // Holds the section for one scope.
  class scope {
   public:
    explicit scope(criticalSection& section) : section_(section) { section_.enter(); }
    ~scope() { section_.leave(); }
    scope(const scope&) = delete;
    scope& operator=(const scope&) = delete;

   private:
    criticalSection& section_;
  };

 private:
  std::recursive_mutex mutex_;
};

}  // namespace zrk::threads
