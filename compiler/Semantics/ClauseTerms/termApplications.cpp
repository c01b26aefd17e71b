#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"

namespace zrk::compiler::semantics {

const eTerm* clauseTermVisitor::visit_termApplication(eApplicationInfo* info, const eTerm* function,
                                                      List<const eTerm*> arguments, state& st) {
  return default_visit_termApplication(info, function, arguments, st);
}

}  // namespace zrk::compiler::semantics
