#include "compiler/Semantics/ClauseTerms/visitState.h"

#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::semantics {

const eTerm* _termSimpleAND(eTreeContext& ctx, const eTerm* a, const eTerm* b) {
  if (a->kind == eTerm::Kind::noTerm) return b;
  if (b->kind == eTerm::Kind::noTerm) return a;
  syntax::cursor from = eTools::getCursor_eTerm(a);
  syntax::cursor to = eTools::getCursor_eTerm(b);
  return eTree::make<eTerm::andTerm>(ctx, eFormulaInfo::_new(ctx, *basicTypes::_fromToCursor(ctx.arena(), &from, &to)),
                                     a, b);
}

state _state2emptyState(const state& st) {
  return st.normalizeMode == stateNormalizeMode::stateNM_in ? emptyInState() : emptyOutState();
}

}  // namespace zrk::compiler::semantics
