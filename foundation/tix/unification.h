// Unification and the trail of bindings that backtracking undoes.
#pragma once

#include "foundation/tix/term.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zrk::tix {

class trail {
 public:
  size_t mark() const { return bound_.size(); }
  // Binds the unbound variable to value; records it when its stamp is
  // below the threshold (variables made outside the interpreter have stamp
  // 0 and are always recorded).
  void bind(const term& variable, term value);
  // Variables stamped at or above threshold are made after the latest
  // choice: no backtracking needs to unbind them.
  void setThreshold(int64_t threshold) { threshold_ = threshold; }
  // Unbinds, latest first, every variable bound since mark.
  void undoTo(size_t mark);
  // Drops the records since mark: those bindings stay for good.
  void forgetFrom(size_t mark) { bound_.resize(mark); }

 private:
  std::vector<term> bound_;
  int64_t threshold_ = INT64_MAX;
};

// Unifies a and b: true when they are made equal, binding variables through
// t. A variable never gets a value that contains it (the unification then
// fails); a caller that knows no variable of a can occur in b nor the
// reverse (a clause head whose variables occur once each, against a call)
// passes checkOccurs false and spares the walk. Integers of both sizes are equal when their values are; reals
// equal only reals, objects the same object. Bindings made before a
// failure stay on the trail for the caller to undo. Raises runError when
// the terms nest deeper than maxNesting.
bool unify(const term& a, const term& b, trail& t, bool checkOccurs = true);

// Whether a and b are the same term as they stand (no binding), by the
// rules of unify.
bool identical(const term& a, const term& b);

}  // namespace zrk::tix
