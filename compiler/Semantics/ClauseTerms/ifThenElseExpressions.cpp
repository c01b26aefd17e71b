#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"

namespace zrk::compiler::semantics {

const eTerm* clauseTermVisitor::visit_ifThenElseTerm(eFormulaInfo* info, const eTerm* condition, const eTerm* then,
                                                     const eTerm* else_, state& st) {
  return default_visit_ifThenElseTerm(info, condition, then, else_, st);
}

const eTerm* clauseTermVisitor::visit_bind(eBaseInfo* info, const eLocation* location, const eTerm* value,
                                           state& st) {
  return default_visit_bind(info, location, value, st);
}

const eTerm* clauseTermVisitor::visit_unify(eUnifyTermInfo* info, const eTerm* left, const eTerm* right, state& st) {
  return default_visit_unify(info, left, right, st);
}

const eTerm* clauseTermVisitor::visit_findallOperation(eTermInfo* info, const eTerm* template_, const eTerm* goal,
                                                       state& st) {
  return default_visit_findallOperation(info, template_, goal, st);
}

}  // namespace zrk::compiler::semantics
