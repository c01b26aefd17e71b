// An observable variable: a value and a `modified` event told with the new
// value whenever a set changes it (a set with an equal value tells nothing).
// A derived variable computes its value from another variable's value,
// recomputes it on each of that variable's changes, and may also be set
// directly (until the next change of its source).
// Variables are shared (std::shared_ptr): a derived variable keeps its
// source alive and stops listening to it when it is itself destroyed.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "foundation/observable/event1.h"

namespace zrk::observable {

template <typename T>
class varM {
 public:
  explicit varM(T value = T{}) : value_(std::move(value)) {}
  virtual ~varM() {
    if (unlisten_) unlisten_();
  }
  varM(const varM&) = delete;
  varM& operator=(const varM&) = delete;

  const T& value() const { return value_; }
  void set(T value) {
    if (value == value_) return;
    value_ = std::move(value);
    modified.notify(value_);
  }

  // A variable whose value is compute(source's value), kept so.
  template <typename S>
  static std::shared_ptr<varM> derived(std::shared_ptr<varM<S>> source, std::function<T(const S&)> compute) {
    auto result = std::make_shared<varM>(compute(source->value()));
    std::weak_ptr<varM> weak = result;
    auto id = source->modified.addListener([weak, compute](const S& changed) {
      if (auto target = weak.lock()) target->set(compute(changed));
    });
    result->unlisten_ = [source, id] { source->modified.removeListener(id); };
    return result;
  }

  event1<T> modified;

 private:
  T value_;
  std::function<void()> unlisten_;  // a derived variable's tie to its source
};

// A boolean observable variable, false unless given.
class varM_boolean : public varM<bool> {
 public:
  explicit varM_boolean(bool value = false) : varM<bool>(value) {}
};

}  // namespace zrk::observable
