#include "compiler/y2eTranslator/pendingTranslations.h"

#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Scope/eScopeInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/flowAndNameEquality.h"

namespace zrk::compiler::y2eTranslator::pending {

using namespace eTree;

eScope& mk_GlobalClassImplementation(y2eRun& r, const syntax::cursor& at, List<const eClause*> clauses) {
  List<const eNamespaceName*> root = embeddedScopesBuilder::_ofRun(r.ctx).rootNamespace();
  const eScopeExpr* name = make<eScopeExpr>(r.ctx, eScopeInfo::_new(r.ctx, at), root, intern(u"_global"),
                                            std::u16string_view(u"_global"), List<const eTypeExpression*>{});
  eClassImplementation* implementation = eClassImplementation::_new(r.ctx, name, at, {});
  implementation->addClauseFamily(eClassImplementation::clauseFamily(clauses.begin(), clauses.end()));
  return *implementation;
}

bool checkUnitNamesConflict(y2eRun& r, const eScope& scope) {
  eScopeSupport* added = eScopeSupport::scopeObject(&scope);
  for (const std::shared_ptr<eScope>& filed : r.unit._getScope_nd()) {
    eScopeSupport* other = eScopeSupport::scopeObject(filed.get());
    if (!other || other->isImplement() != added->isImplement() || other->name() != added->name() ||
        !eTools::isEqual_eNamespace_inScopeExpr(other->eNamespace(), added->eNamespace()))
      continue;
    r.c.messages.errorAndContinue(scope.cursor,
                                  message(MessageKind::duplicatedScopeOrNamespace, {added->nameWithNamespace()}));
    r.c.messages.seeAlso(filed->cursor);
    return false;
  }
  return true;
}

}  // namespace zrk::compiler::y2eTranslator::pending
