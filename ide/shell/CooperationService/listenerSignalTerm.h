// A signal that carries a value: it remembers the last value sent, offers
// one-shot listeners, and checks its inner signals for leaked listeners.
//
// The check: every send of a value other than the rest value (the initial
// one) records the inner signals' listener counts; a completed send of the
// rest value compares them again and, when they differ, records one
// "!!! Listeners:" event in the history with both lists, the inner signals'
// names and this signal's registrations, and keeps the new counts. So when
// the IDE's life signal returns to false, listeners left behind on the
// project signal show in the history.
#pragma once

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "commonTools/HistoryRecorder/historyRecorder.h"
#include "ide/shell/CooperationService/listenerResult.h"
#include "ide/shell/CooperationService/signalListener.h"
#include "ide/shell/CooperationService/termText.h"

namespace zrk::ide {

template <typename Term>
class listenerSignalTerm : public listenerResult<signalListener<const Term&>> {
  using base = listenerResult<signalListener<const Term&>>;

 public:
  using listener = signalListener<const Term&>;

  listenerSignalTerm(std::u16string name, Term initState, std::vector<const listenerResultBase*> inner,
                     historyRecorder& history)
      : base(std::move(name)),
        state_fv_(initState),
        initState_fv_(std::move(initState)),
        inner_(std::move(inner)),
        history_(history) {}

  const Term& _state() const { return state_fv_; }

  // Sets ok, toBeContinue and the state, records the inner counts for a
  // value other than the rest value, calls the listeners with the value
  // until one clears toBeContinue, and after a completed delivery of the
  // rest value runs the leak check.
  void sendSignal(const Term& value, std::source_location where = std::source_location::current()) {
    this->ok(true);
    this->toBeContinue(true);
    state_fv_ = value;
    if (!(value == initState_fv_)) counters_ = innerCounts();
    Term delivered = value;  // a listener may send again meanwhile
    if (!this->deliver(delivered)) return;
    if (!(delivered == initState_fv_)) return;
    std::vector<size_t> now = innerCounts();
    if (now == counters_) return;
    std::vector<std::u16string> names;
    for (const listenerResultBase* s : inner_) names.push_back(s->name());
    history_.event_explicit(programPoint::of(where),
                            u"!!! Listeners: " + this->name() + u" " + termText(counters_) + u" " + termText(now) +
                                u" " + termText(names) + u" " + termText(this->pp()));
    counters_ = std::move(now);
  }

  // Registers a one-shot listener: on each send whose value passes
  // targetFlag, listener runs and is removed (after its call, so a raising
  // listener stays). A value that fails the test leaves it registered.
  void runOnceByTarget(std::function<bool(const Term&)> targetFlag, std::function<void()> listener);

 private:
  std::vector<size_t> innerCounts() const {
    std::vector<size_t> counts;
    for (const listenerResultBase* s : inner_) counts.push_back(s->count());
    return counts;
  }

  Term state_fv_;
  Term initState_fv_;
  std::vector<const listenerResultBase*> inner_;
  std::vector<size_t> counters_;
  historyRecorder& history_;
};

// The one-shot listener of runOnceByTarget. Its registration carries the
// point of its own construction, not that of runOnceByTarget's caller.
template <typename Term>
class listenerKeeper_wrap : public std::enable_shared_from_this<listenerKeeper_wrap<Term>> {
 public:
  listenerKeeper_wrap(std::function<bool(const Term&)> targetFlag, std::function<void()> originalListener,
                      listenerSignalTerm<Term>& signal)
      : targetFlag_(std::move(targetFlag)), originalListener_(std::move(originalListener)), signal_(signal) {}

  // Registers wrap on the signal under this class's own point; the
  // registration keeps this object alive.
  void attach() { signal_.add_explicit(programPoint::of(std::source_location::current()), self()); }

 private:
  typename listenerSignalTerm<Term>::listener self() {
    auto keep = this->shared_from_this();
    return listenerSignalTerm<Term>::listener::keyed(this, "wrap", [keep](const Term& v) { keep->wrap(v); });
  }
  void wrap(const Term& value) {
    if (!targetFlag_(value)) return;
    originalListener_();
    signal_.remove(listenerSignalTerm<Term>::listener::keyed(this, "wrap", nullptr));
  }

  std::function<bool(const Term&)> targetFlag_;
  std::function<void()> originalListener_;
  listenerSignalTerm<Term>& signal_;
};

template <typename Term>
void listenerSignalTerm<Term>::runOnceByTarget(std::function<bool(const Term&)> targetFlag,
                                               std::function<void()> listener) {
  auto wrap = std::make_shared<listenerKeeper_wrap<Term>>(std::move(targetFlag), std::move(listener), *this);
  wrap->attach();
}

}  // namespace zrk::ide
