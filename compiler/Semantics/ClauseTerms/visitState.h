// What every visit of the clause-term visitor shares: the conjunction of
// extracted formulas, the empty state of a state's mode, and the guard
// that sets the visit flags of the linker for the duration of one visit.
#pragma once

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler::semantics {

// a and b, noTerm the unit; a new conjunction spans from a's cursor to b's.
const eTerm* _termSimpleAND(eTreeContext& ctx, const eTerm* a, const eTerm* b);
// emptyInState or emptyOutState, by the state's normalize mode.
state _state2emptyState(const state& st);

// The expression flag and isDisabled_teTerm set for the life of the guard,
// the previous values back on every way out.
class flagsFor {
 public:
  flagsFor(scopeLinker& linker, bool isExpression, bool disabled)
      : linker_(linker), wasExpression_(linker.currentIsExpression), wasDisabled_(linker.isDisabled_teTerm) {
    linker_.currentIsExpression = isExpression;
    linker_.isDisabled_teTerm = disabled;
  }
  flagsFor(const flagsFor&) = delete;
  flagsFor& operator=(const flagsFor&) = delete;
  ~flagsFor() {
    linker_.currentIsExpression = wasExpression_;
    linker_.isDisabled_teTerm = wasDisabled_;
  }

 private:
  scopeLinker& linker_;
  bool wasExpression_;
  bool wasDisabled_;
};

// currentArity set for the life of the guard (-1: none), the previous
// value back on every way out.
class arityFor {
 public:
  arityFor(scopeLinker& linker, int32_t arity) : linker_(linker), previous_(linker.currentArity) {
    linker_.currentArity = arity;
  }
  arityFor(const arityFor&) = delete;
  arityFor& operator=(const arityFor&) = delete;
  ~arityFor() { linker_.currentArity = previous_; }

 private:
  scopeLinker& linker_;
  int32_t previous_;
};

}  // namespace zrk::compiler::semantics
