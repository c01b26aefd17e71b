// Fact operations: an assignment Name := Value to a property (written
// without an object) gets the assignable property declarations directly;
// every other fact operation registers its fact name, so that the name is
// looked up as a fact, and is visited part by part.
#include "compiler/Semantics/Linker/scopeExpressionLinking.h"
#include "compiler/Semantics/NamedTerms/namedTerms.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Tools/eTermRewriter.h"

namespace zrk::compiler::semantics {

namespace {

using D = eMemberDeclaration;

const eNamedTermInfo* factNameOf(const eTerm* fact) {
  if (auto* application = fact->as<eTerm::termApplication>()) fact = application->function;
  auto* named = fact->as<eTerm::namedTerm>();
  return named ? named->selector->info : nullptr;
}

const ePropertyInfo* assignableProperty(const declSubst* found) {
  auto* property = found->member->as<D::property>();
  return property && !property->info->isReadOnly() ? property->info : nullptr;
}

}  // namespace

const eTerm* _visit_factOperation(clauseTermVisitor& visitor, eTermInfo* info, const eTerm* fact,
                                  const eFactLocation* factLocation, const eTerm* continuation,
                                  eFactOperationKind kind, state& st) {
  scopeLinker& linker = visitor.linker();
  if (linker.tryGetClauseInfo())
    if (const eTerm* assignment = _tryHandleNotObjectQualifiedPropertyAssignment_IfAny(
            visitor, info, fact, factLocation, continuation, kind, st))
      return assignment;
  registerFactNamedTerm(linker, fact);
  return visitor.default_visit_factOperation(info, fact, factLocation, continuation, kind, st);
}

void registerFactNamedTerm(scopeLinker& linker, const eTerm* fact) {
  if (const eNamedTermInfo* name = factNameOf(fact)) linker.factTerm_nd.push_back(const_cast<eNamedTermInfo*>(name));
}

const eTerm* _tryHandleNotObjectQualifiedPropertyAssignment_IfAny(clauseTermVisitor& visitor, eTermInfo* info,
                                                                  const eTerm* fact, const eFactLocation* location,
                                                                  const eTerm* continuation, eFactOperationKind kind,
                                                                  state& st) {
  scopeLinker& linker = visitor.linker();
  if (kind != eFactOperationKind::assertionZ || location->kind != eFactLocation::Kind::noLocation ||
      continuation->kind != eTerm::Kind::succeedTerm)
    return nullptr;
  auto* application = fact->as<eTerm::termApplication>();
  if (!application || application->arguments.size() != 1) return nullptr;
  auto* named = application->function->as<eTerm::namedTerm>();
  if (!named || !named->selector->info->isFactVariableOrPropertyAssign()) return nullptr;
  eScopeSupport* current = linker.tryGetCurrentScope();
  auto* implementation = current ? dynamic_cast<eClassImplementation*>(current->isClassImplementation()) : nullptr;
  if (!implementation) return nullptr;
  std::optional<declSubstList> properties = _tryGetDeclarationList_NotObjectQualifiedPropertyAssignment(
      linker, named->scope, named->selector, *implementation);
  if (!properties) return nullptr;
  eTreeContext& ctx = linker.treeContext();
  named->selector->info->declSubstList(rewrittenList(ctx, *properties, {}));
  const eTerm* value = visitor._visit_expression(application->arguments.front(), true, st);
  const eTerm* continuation2 = visitor.genericDispatch(continuation, st);
  const eTerm* assigned = eTree::make<eTerm::termApplication>(ctx, application->info, application->function,
                                                              eTree::makeList(ctx, {value}));
  return eTree::make<eTerm::factOperation>(ctx, info, assigned, location, continuation2, kind);
}

std::optional<declSubstList> _tryGetDeclarationList_NotObjectQualifiedPropertyAssignment(
    scopeLinker& linker, const eScopeExprOpt* qualifier, const eSelector* selector,
    eClassImplementation& implementation) {
  eNamedTermInfo& name = *selector->info;
  link_eScopeExprOpt_toClassOrInteface(linker, qualifier, name.getCursor(), true,
                                       linker.ignoredClauseAttributes_forOnUseCheck);
  checkForbiddenCall(linker, selector);
  isObjectKind object = _get_isObjectKind(linker);
  linker.currentArity = 0;
  lookUpIdent request{selector->symbol, 0,
                      lookUpKind::nodomain(returnKind::returnsValue, parenthesesKind::noParentheses, object),
                      reportError::at(name.getCursor(), std::u16string(selector->string))};
  declSubstList all = _getDeclList_forNamedTerm(linker, qualifier, request, propertyFilterKind::pfk_WriteOnly);
  linker.currentArity = -1;
  declSubstList writable;
  for (const declSubst* each : all)
    if (assignableProperty(each)) writable.push_back(each);
  if (eFactInfo* factVariable = implementation.tryGetFactVariableByName(selector->symbol)) {
    if (writable.empty()) return std::nullopt;
    auto* qualified = qualifier->as<eScopeExprOpt::scope>();
    if (qualified && qualified->value->info->tryGetScope() &&
        implementation.isInheritedClass(*qualified->value->info->tryGetScope()))
      return writable;
    declSubstList notImplemented;
    for (const declSubst* each : writable)
      if (!factVariable->isPropertyImplementation(*assignableProperty(each))) notImplemented.push_back(each);
    if (notImplemented.empty()) return std::nullopt;
    return notImplemented;
  }
  errorOnPropertyAssignment_IfListBecomeEmpty(linker, name, all, writable, qualifier, selector->string);
  return writable;
}

}  // namespace zrk::compiler::semantics
