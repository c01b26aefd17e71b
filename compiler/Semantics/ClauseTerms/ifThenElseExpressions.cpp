// STAND-IN for the if-then-else expressions until they are built: an
// if-then-else is visited as a formula, and the sides of bind, unify and
// findall as what they are (values as expressions, the findall goal as an
// encapsulated formula); no if-then-else value is taken out yet.
#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"
#include "compiler/Semantics/MemberLinking/memberLinking.h"

namespace zrk::compiler::semantics {

const eTerm* clauseTermVisitor::visit_ifThenElseTerm(eFormulaInfo* info, const eTerm* condition, const eTerm* then,
                                                     const eTerm* else_, state& st) {
  return default_visit_ifThenElseTerm(info, condition, then, else_, st);
}

const eTerm* clauseTermVisitor::visit_bind(eBaseInfo* info, const eLocation* location, const eTerm* value,
                                           state& st) {
  return eTree::make<eTerm::bind>(context(), info, location, _visit_expression(value, true, st));
}

const eTerm* clauseTermVisitor::visit_unify(eUnifyTermInfo* info, const eTerm* left, const eTerm* right, state& st) {
  const eTerm* left2 = _visit_expression(left, true, st);
  return eTree::make<eTerm::unify>(context(), info, left2, _visit_expression(right, true, st));
}

const eTerm* clauseTermVisitor::visit_findallOperation(eTermInfo* info, const eTerm* template_, const eTerm* goal,
                                                       state&) {
  state own = emptyOutState();
  const eTerm* template2 = _visit_expression(template_, true, own);
  return eTree::make<eTerm::findallOperation>(context(), info, _combineTermAndState(linker_, template2, own),
                                              _doVisitEncapsulatedTerm(goal, emptyInState()));
}

}  // namespace zrk::compiler::semantics
