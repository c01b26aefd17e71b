// A first-in first-out queue that any thread may feed and empty; unbounded.
// Items leave in the order they were enqueued, also across threads (each
// thread's items keep their order; items of different threads interleave as
// their enqueues did).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "foundation/threads/waitResult.h"

namespace zrk::threads {

template <typename T>
class monitorQueue {
 public:
  void enqueue(T item) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(item));
    }
    arrived_.notify_one();
  }

  // The first item, or nothing when the queue is empty.
  std::optional<T> tryDequeue() {
    std::lock_guard lock(mutex_);
    return takeFirst();
  }

  // The first item, waiting at most milliseconds for one (infinite: no
  // limit); nothing when the time ran out.
  std::optional<T> dequeue(uint32_t milliseconds = infinite) {
    std::unique_lock lock(mutex_);
    auto hasItem = [this] { return !items_.empty(); };
    if (milliseconds == infinite)
      arrived_.wait(lock, hasItem);
    else
      arrived_.wait_for(lock, std::chrono::milliseconds(milliseconds), hasItem);
    return takeFirst();
  }

  bool isEmpty() const {
    std::lock_guard lock(mutex_);
    return items_.empty();
  }

 private:
  std::optional<T> takeFirst() {
    if (items_.empty()) return std::nullopt;
    std::optional<T> first(std::move(items_.front()));
    items_.pop_front();
    return first;
  }

  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<T> items_;
};

}  // namespace zrk::threads
