// STAND-IN for the clause-term visit of the scope linker until it is
// built: every term comes back as it went in, the state unchanged. Only
// the flags the visit keeps for its duration are set and restored, so
// callers see the context they will see with the real visit.
#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler::semantics {

std::pair<state, const eTerm*> scopeLinker::_visit_expression(const eTerm* term, bool disabled, const state& in) {
  const bool wasDisabled = isDisabled_teTerm;
  const bool wasExpression = currentIsExpression;
  isDisabled_teTerm = disabled;
  currentIsExpression = true;
  std::pair<state, const eTerm*> result{in, term};
  isDisabled_teTerm = wasDisabled;
  currentIsExpression = wasExpression;
  return result;
}

std::pair<state, List<const eTerm*>> scopeLinker::_visit_expression_list(List<const eTerm*> terms, bool disabled,
                                                                         const state& in) {
  state current = in;
  for (const eTerm* term : terms) current = _visit_expression(term, disabled, current).first;
  return {current, terms};
}

std::pair<state, const eTerm*> scopeLinker::_visit_eTerm(const eTerm* term, const state& in) { return {in, term}; }

}  // namespace zrk::compiler::semantics
