// Linking on behalf of later phases, which make terms and types in a class
// implementation after semantic analysis has cleared the linker, and of
// the linker itself for the terms it generates inside the phase.
#include "compiler/Semantics/MemberLinking/memberLinking.h"
#include "compiler/Semantics/NamedTerms/namedTerms.h"
#include "compiler/Semantics/TypeLinking/typeExpressionLinking.h"
#include "compiler/compiler/compilation.h"

namespace zrk::compiler::semantics {

namespace {

// A linker found cleared is initiated for the unit for the life of the
// guard and cleared again on every way out; one already initiated (inside
// the phase) is left as it is.
class outsideLinking {
 public:
  outsideLinking(scopeLinker& linker, eCompilationUnit* semanticTree) : linker_(linker) {
    if (linker_.isInitiated()) return;
    if (!semanticTree)
      linker_.treeContext().internalErrorAtProgramTree(u"scopeLinker: no compilation unit to link outside the phase");
    linker_.initiate(*semanticTree);
    owned_ = true;
  }
  outsideLinking(const outsideLinking&) = delete;
  outsideLinking& operator=(const outsideLinking&) = delete;
  ~outsideLinking() {
    if (owned_) linker_.clear();
  }

 private:
  scopeLinker& linker_;
  bool owned_ = false;
};

}  // namespace

const eTerm* _link_Term_outside(scopeLinker& linker, eCompilationUnit* semanticTree, const eTerm* term,
                                eScopeSupport& scope, bool asExpression) {
  outsideLinking initiated(linker, semanticTree);
  linker.setCurrentScope(&scope);
  if (asExpression) return _visitMaybeComplexExpression(linker, term, true);
  return linker._visit_eTerm(term, emptyInState()).second;
}

const eTerm* _link_Term_outside(Compilation& c, const eTerm* term, eScopeSupport& scope, bool asExpression) {
  return _link_Term_outside(c.linker, c.driver.semanticTree, term, scope, asExpression);
}

void link_TypeExpression_outside(scopeLinker& linker, eCompilationUnit* semanticTree, const eTypeExpression* type,
                                 eScopeSupport& scope) {
  outsideLinking initiated(linker, semanticTree);
  linker.setCurrentScope(&scope);
  link_eTypeExpression(linker, type, true, _mk_ignoredAttributesForOnUseCheck(linker));
}

void link_TypeExpression_outside(Compilation& c, const eTypeExpression* type, eScopeSupport& scope) {
  link_TypeExpression_outside(c.linker, c.driver.semanticTree, type, scope);
}

const eTerm* _visitMaybeComplexExpression(scopeLinker& linker, const eTerm* term, bool disabled) {
  auto [after, visited] = linker._visit_expression(term, disabled, emptyInState());
  return _combineTermAndState(linker, visited, after);
}

}  // namespace zrk::compiler::semantics
