// A listener of a signal: an operation, possibly bound to an object, with
// an identity. Two listeners are equal when they are the same operation of
// the same object (or the same free function): a listener made afresh from
// the same object and member function equals the one made earlier, which
// is what lets a window remove the listener it added without keeping it.
// A closure that has no operation of its own is identified by a key its
// maker chooses (usually the object it works for plus a tag).
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace zrk::ide {

template <typename... Args>
class signalListener {
 public:
  // The member function op of object.
  template <typename T>
  static signalListener bound(T* object, void (T::*op)(Args...)) {
    std::string bytes(sizeof op, '\0');
    std::memcpy(bytes.data(), &op, sizeof op);
    return signalListener([object, op](Args... args) { (object->*op)(args...); }, object, typeid(T),
                          std::move(bytes));
  }
  // A free function (a class operation).
  static signalListener classPredicate(void (*op)(Args...)) {
    std::string bytes(sizeof op, '\0');
    std::memcpy(bytes.data(), &op, sizeof op);
    return signalListener(op, nullptr, typeid(void), std::move(bytes));
  }
  // A closure identified by (key, tag): equal to any other closure made
  // with the same key and tag.
  static signalListener keyed(const void* key, std::string tag, std::function<void(Args...)> f) {
    return signalListener(std::move(f), key, typeid(signalListener), std::move(tag));
  }

  void operator()(Args... args) const { call_(args...); }
  bool operator==(const signalListener& other) const {
    return object_ == other.object_ && type_ == other.type_ && op_ == other.op_;
  }

 private:
  signalListener(std::function<void(Args...)> call, const void* object, std::type_index type, std::string op)
      : call_(std::move(call)), object_(object), type_(type), op_(std::move(op)) {}

  std::function<void(Args...)> call_;
  const void* object_;
  std::type_index type_;
  std::string op_;  // the operation's bytes, or the closure's tag
};

}  // namespace zrk::ide
