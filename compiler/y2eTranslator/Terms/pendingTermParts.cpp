// STAND-INS for what terms need of translator parts not built yet: the
// scope expression of a scope-qualified term (its name only: no namespace,
// no type arguments), type expressions standing as terms (no type) and
// binary inclusions (no term). Each goes when its part is built.
#include "compiler/eTree/Scope/eScopeInfo.h"
#include "compiler/y2eTranslator/Terms/termsSupport.h"

namespace zrk::compiler::y2eTranslator {

using eTree::make;

const eScopeExpr* translateScopeExpr(translation& t, const yTree::yScopeExpr* scope) {
  const yTree::yName* name = scope->name;
  return make<eScopeExpr>(t.ctx, eScopeInfo::_new(t.ctx, *name->cursor), List<const eNamespaceName*>{},
                          name->identity, name->text, List<const eTypeExpression*>{});
}

const eTypeExpression* translateTypeExpression(translation&, const yTree::yTypeExpression*) {
  return eTree::noTypeExpression();
}

const eTerm* loadBinary(translation&, const syntax::cursor*, const yTree::yTerm*) { return eTree::noTerm(); }

}  // namespace zrk::compiler::y2eTranslator
