// How the term visitors walk chains and lists in a loop: a default whose
// last action is visiting one more term (or list tail) hands that value to
// the loop that dispatched it, instead of visiting it one stack frame
// deeper, so a conjunction or list of any length takes constant stack.
// A conjunction or disjunction hands over its first child as well and
// leaves its second on the loop's stack of deferred terms, which the loop
// visits once the first is done: chains nested on the left take constant
// stack too.
//
// The hand-over is only correct when nothing would run after the visit it
// replaces: the default arms the slot with the value immediately before
// calling the object's visit operation for it, and the support's own
// operation, entered with the armed value, records it as pending and
// returns at once. When a derived class overrides that operation, the
// override is entered instead, the slot is disarmed, and the visit nests
// as an ordinary call. The loop that ran the default then takes the
// pending value as its next one.
#pragma once

#include <utility>
#include <vector>

#include "compiler/eTree/eTree.h"
#include "foundation/list.h"

namespace zrk::compiler {

template <class V>
class tailHandOver {
 public:
  // The next visit of exactly this value may be handed over.
  void arm(V value) {
    armed_ = true;
    token_ = key(value);
  }
  void disarm() { armed_ = false; }
  // Called on entry of the support's own operation: true (the value is now
  // pending) when the value is the armed one. Disarms in every case.
  bool handOver(V value) {
    bool match = armed_ && token_ == key(value);
    armed_ = false;
    if (match) {
      pending_ = value;
      hasPending_ = true;
    }
    return match;
  }
  bool hasPending() const { return hasPending_; }
  // The loop's next value, when one was handed over.
  bool takePending(V& value) {
    if (!hasPending_) return false;
    hasPending_ = false;
    value = pending_;
    return true;
  }

 private:
  static const void* key(const void* node) { return node; }
  template <class T>
  static const void* key(List<T> list) {
    return list.cells();
  }

  bool armed_ = false;
  const void* token_ = nullptr;
  bool hasPending_ = false;
  V pending_{};
};

// What a visitor keeps for its loops: the term whose operation the
// dispatch is calling (its information object), one hand-over slot per
// loop, and the terms deferred until the handed-over one is visited (a
// loop takes back only those deferred above the mark it started at).
struct visitLoops {
  const void* armed = nullptr;
  tailHandOver<const eTerm*> term;
  tailHandOver<List<const eTerm*>> termList;
  tailHandOver<List<const eCaseMatch*>> caseList;
  tailHandOver<List<const eTypeExpression*>> typeList;
  std::vector<const eTerm*> deferred;

  // The term loop's next term: the handed-over one, else the last deferred
  // one above the loop's mark; false when the loop is done.
  bool nextTerm(const eTerm*& term, size_t mark) {
    if (this->term.takePending(term)) return true;
    if (deferred.size() <= mark) return false;
    term = deferred.back();
    deferred.pop_back();
    return true;
  }
};

// The loop of a list operation's default: each element is visited, then
// the tail through the object's list operation, which hands it back when
// it is the support's own; the state goes from each visit to the next.
template <class E, class State, class VisitElement, class VisitTail>
State walkList(List<E> list, tailHandOver<List<E>>& slot, State state, VisitElement element, VisitTail tail) {
  slot.disarm();
  do {
    if (list.empty()) break;
    state = element(list.front(), std::move(state));
    slot.arm(list.tail());
    state = tail(list.tail(), std::move(state));
    slot.disarm();
  } while (slot.takePending(list));
  return state;
}
// The state of a visitor that threads none.
struct noState {};

// Passed by the dispatch to the support's own operation of an alternative:
// whether the operation may hand its last child to the dispatching loop. A
// derived class's call of a default passes the default value (it may not:
// the override may do more after the default returns).
class dispatchTag {
 public:
  dispatchTag() = default;
  bool direct() const { return direct_; }

 private:
  friend class eTermVisitorSupport;
  template <class>
  friend class eTermVisitor_stateSupport;
  explicit dispatchTag(bool direct) : direct_(direct) {}
  bool direct_ = false;
};

}  // namespace zrk::compiler
