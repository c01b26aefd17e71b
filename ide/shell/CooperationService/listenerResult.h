// The listener list every signal keeper has: listeners in call order, each
// with the program point of the code that registered it, the signal's name
// and the two flags through which listeners answer the sender
// (`toBeContinue` stops a delivery, `ok` reports a failure).
//
// Keepers live on the GUI thread and take no lock. A listener may remove
// itself or another during a delivery: a removed entry is not called later
// in that delivery. A listener added during a delivery takes part from the
// next delivery on.
#pragma once

#include <cstddef>
#include <memory>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "commonTools/HistoryRecorder/programPoint.h"

namespace zrk::ide {

// What every keeper shares whatever its listeners' type: the name, the
// flags and the counts a value signal checks on its inner signals.
class listenerResultBase {
 public:
  explicit listenerResultBase(std::u16string name) : name_(std::move(name)) {}
  virtual ~listenerResultBase() = default;
  listenerResultBase(const listenerResultBase&) = delete;
  listenerResultBase& operator=(const listenerResultBase&) = delete;

  void toBeContinue(bool value) { toBeContinue_ = value; }
  bool toBeContinue() const { return toBeContinue_; }
  void ok(bool value) { ok_ = value; }
  bool ok() const { return ok_; }
  const std::u16string& name() const { return name_; }
  // The program points of all entries, in list order.
  virtual std::vector<programPoint> pp() const = 0;
  // The number of entries, duplicates counted.
  virtual size_t count() const = 0;
  bool used() const { return count() != 0; }

 protected:
  // Hooks of the list's first arrival and last departure; add and remove
  // alone call them.
  virtual void firstListenerArrive() {}
  virtual void lastListenerLeave() {}

 private:
  std::u16string name_;
  bool toBeContinue_ = true;
  bool ok_ = true;
};

template <typename SignalListener>
class listenerResult : public listenerResultBase {
 public:
  using listenerResultBase::listenerResultBase;

  std::vector<programPoint> pp() const override {
    std::vector<programPoint> points;
    for (const auto& e : listeners_) points.push_back(e->point);
    return points;
  }
  size_t count() const override { return listeners_.size(); }
  std::vector<SignalListener> _getListeners_nd() const {
    std::vector<SignalListener> all;
    for (const auto& e : listeners_) all.push_back(e->listener);
    return all;
  }

  // Appends the listener with the registering code's point; runs
  // firstListenerArrive first when the list was empty (a raising hook
  // leaves the list unchanged). No duplicate check.
  void add_explicit(const programPoint& point, SignalListener listener) {
    if (listeners_.empty()) firstListenerArrive();
    listeners_.push_back(std::make_shared<entry>(entry{std::move(listener), point, true}));
  }
  void add(SignalListener listener, std::source_location where = std::source_location::current()) {
    add_explicit(programPoint::of(where), std::move(listener));
  }

  // Removes every entry equal to the listener; runs lastListenerLeave when
  // that empties the list. A listener that is not there is ignored.
  void remove(const SignalListener& listener) {
    size_t before = listeners_.size();
    std::erase_if(listeners_, [&listener](const std::shared_ptr<entry>& e) {
      if (!(e->listener == listener)) return false;
      e->active = false;
      return true;
    });
    if (listeners_.size() != before && listeners_.empty()) lastListenerLeave();
  }

  // Moves the first entry equal to the listener to the front, keeping its
  // point; no hook runs.
  void bringForward(const SignalListener& listener) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if ((*it)->listener == listener) {
        auto moved = *it;
        listeners_.erase(it);
        listeners_.insert(listeners_.begin(), std::move(moved));
        return;
      }
  }

 protected:
  // Calls each entry present when the delivery starts, in list order,
  // skipping entries removed meanwhile, and stops after a call that
  // cleared toBeContinue. Answers whether every entry was called.
  template <typename... Values>
  bool deliver(const Values&... values) {
    auto present = listeners_;  // entries stay alive while called
    for (const auto& e : present) {
      if (!e->active) continue;
      e->listener(values...);
      if (!toBeContinue()) return false;
    }
    return true;
  }

 private:
  struct entry {
    SignalListener listener;
    programPoint point;
    bool active;
  };
  std::vector<std::shared_ptr<entry>> listeners_;
};

}  // namespace zrk::ide
