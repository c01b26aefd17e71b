// An event with one value: listeners are added and removed, and notify
// calls each listener present when it starts, in the order they were added.
// A listener removed during a notification is not called after its removal;
// one added during it is called from the next notification on.
// One thread (the GUI thread) uses an event; it takes no lock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zrk::observable {

template <typename T>
class event1 {
 public:
  using listener = std::function<void(const T&)>;
  using listenerId = uint64_t;

  listenerId addListener(listener f) {
    listenerId id = ++lastId_;
    entries_.push_back(std::make_shared<entry>(entry{id, std::move(f), true}));
    return id;
  }

  // Removing a listener that is not there does nothing.
  void removeListener(listenerId id) {
    std::erase_if(entries_, [id](const std::shared_ptr<entry>& e) {
      if (e->id != id) return false;
      e->active = false;
      return true;
    });
  }

  void notify(const T& value) {
    auto present = entries_;  // a listener may change the list
    for (const auto& e : present)
      if (e->active) e->f(value);
  }

  bool hasListeners() const { return !entries_.empty(); }

 private:
  struct entry {
    listenerId id;
    listener f;
    bool active;
  };
  std::vector<std::shared_ptr<entry>> entries_;
  listenerId lastId_ = 0;
};

}  // namespace zrk::observable
