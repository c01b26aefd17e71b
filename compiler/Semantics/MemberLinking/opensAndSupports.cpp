// The linking of what a scope names in its sections: opened scopes and
// namespaces (an opened name that is a namespace of the unit becomes an
// opened namespace), supported interfaces, the interfaces of
// predicates-from and properties-from sections, inherited classes,
// resolutions and delegations.
#include "compiler/Semantics/Linker/scopeExpressionLinking.h"
#include "compiler/Semantics/MemberLinking/memberLinking.h"
#include "compiler/Semantics/MemberLinking/pendingMonitorChecks.h"
#include "compiler/Semantics/TypeLinking/typeExpressionLinking.h"
#include "compiler/Semantics/TypeLinking/typeVariableChecks.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/literalAndFlowTests.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::semantics {

namespace {

const std::u16string kOpenedKinds = u"class/interface/namespace";

void reportScopeRefsToItself(scopeLinker& linker, const eScopeExpr* expression) {
  linker.messages().warning(expression->info->getCursor().where,
                            message(MessageKind::scopeRefsToItself, {eTools::scopeExpr2Message(expression)}));
}

bool isOpened(eScopeSupport& scope, const eScopeExpr* opened) {
  const std::vector<const eScopeExpr*>& all = scope.getOpenedScope_nd();
  return std::find(all.begin(), all.end(), opened) != all.end();
}

}  // namespace

void link_eScope_OpensAndSupports(scopeLinker& linker, eScopeSupport& scope) {
  ignoredAttributes ignored = scope.ignoredAttributes_forOnUseCheck();
  link_eScope_OpenScopeExprAll(linker, scope);
  for (const eScopeExpr* supported : scope.getSupportedInterfaceList()) {
    link_eScopeExpr_toInterface(linker, supported, true, ignored);
    check_ScopeParameterUsageAll(linker, scope, supported);
    monitorSemantics::checkMonitorInterfaceSupportIfAny(linker.treeContext(), scope, supported);
  }
}

void link_eScope_OpenScopeExprAll(scopeLinker& linker, eScopeSupport& scope) {
  checkNamespaceContext_eScope(linker, scope, linker.unit());
  // The first pass removes opened namespaces from the list it walks.
  for (const eScopeExpr* opened : std::vector(scope.getOpenedScope_nd()))
    checkOpenScopeExpr_and_onlyLinkNS(linker, opened, scope);
  ignoredAttributes ignored = scope.ignoredAttributes_forOnUseCheck();
  for (const eScopeExpr* opened : std::vector(scope.getOpenedScope_nd()))
    if (isOpened(scope, opened)) linkOpenScopeExpr2ClassOrInterface(linker, opened, scope, ignored);
}

void checkNamespaceContext_eScope(scopeLinker& linker, eScopeSupport& scope, unit::eCompilationUnit& unit) {
  for (namespacePath path : scope.openedNamespaceList()) {
    if (path.empty() || isNamespacePresent(path, unit)) continue;
    linker.messages().errorAndContinue(
        path.front()->cursor.where,
        message(MessageKind::scopeNotFound, {std::u16string(u"namespace"), eTools::namespace2Message(path)}));
    return;
  }
}

bool isNamespacePresent(namespacePath path, unit::eCompilationUnit& unit) {
  for (namespacePath declared : unit._getNamespace_nd())
    if (isSameNamespaceOrPrefix(path, declared)) return true;
  return false;
}

bool isSameNamespaceOrPrefix(namespacePath a, namespacePath b) {
  auto p = a.begin();
  auto q = b.begin();
  for (; p != a.end(); ++p, ++q)
    if (q == b.end() || !eTools::isEqual_eNamespaceName(*p, *q)) return false;
  return true;
}

void checkOpenScopeExpr_and_onlyLinkNS(scopeLinker& linker, const eScopeExpr* opened, eScopeSupport& scope) {
  link_eTypeExpression_list(linker, opened->arguments, true, {});
  checkTypeVariables_eTypeExpression_list(linker, scope, opened->arguments);
  if (opened->info->tryGetScope()) return;
  unit::eCompilationUnit& unit = linker.unit();
  if (unit.existsClassOrInterface(opened, scope.openedNamespaceList())) return;
  std::optional<namespacePath> namespace_ = _tryGetNamespace_eScopeExpr(linker, opened, unit);
  if (!namespace_) return;
  scope.removeOpenedScope(opened);
  scope.addOpenedNamespace(*namespace_);
  // Bound so that nothing further is reported about the expression.
  opened->info->setScope(*_getVeryWellInterface(linker, opened));
}

void linkOpenScopeExpr2ClassOrInterface(scopeLinker& linker, const eScopeExpr* opened, eScopeSupport& scope,
                                        const ignoredAttributes& ignored) {
  if (opened->info->tryGetScope()) return;
  eScopeSupport* found = linker.unit().lookUpClassOrInterface_silent(opened, scope.openedNamespaceList(), &scope);
  if (!found) {
    linker.messages().errorAndContinue(opened->info->getCursor().where,
                                       message(MessageKind::scopeNotFound,
                                               {kOpenedKinds, eTools::scopeExpr2Message(opened)}));
    return;
  }
  opened->info->setScope_withCheck(*found, ignored);
  mandatoryScopeArgs(linker, opened, *found, true);
  if (found == &scope) reportScopeRefsToItself(linker, opened);
}

std::optional<namespacePath> _tryGetNamespace_eScopeExpr(scopeLinker& linker, const eScopeExpr* expression,
                                                         unit::eCompilationUnit& unit) {
  namespacePath path = _scopeExpr2Namespace(linker, expression);
  for (namespacePath declared : unit._getNamespace_nd())
    if (eTools::isEqual_eNamespace(declared, path)) return path;
  return std::nullopt;
}

namespacePath _scopeExpr2Namespace(scopeLinker& linker, const eScopeExpr* expression) {
  eTreeContext& ctx = linker.treeContext();
  if (!expression->arguments.empty())
    linker.messages().notImplemented(u"scopeLinker", u"scopeExpr2Namespace",
                                     eTools::getCursor_eTypeExpression(expression->arguments.front()).where,
                                     u"Scope expressions with arguments");
  const syntax::cursor& at = expression->info->getCursor();
  namespacePath path = expression->namespace_;
  if (!eTools::startsFromRootNamespaceName(path))
    path = concat(ctx.arena(), eTree::makeList(ctx, {eTools::mk_RootNamespaceName(ctx, at)}), path);
  auto* last = eTree::make<eNamespaceName>(ctx, at, expression->symbol, expression->string);
  return concat(ctx.arena(), path, eTree::makeList(ctx, {last}));
}

void check_ScopeParameterUsageAll(scopeLinker& linker, eScopeSupport& scope, const eScopeExpr* expression) {
  checkTypeVariables_eTypeExpression_list(linker, scope, expression->arguments);
}

void link_PredicatesOrPropertiesFrom_eInterface(scopeLinker& linker, eInterfaceDefinition& interface) {
  ignoredAttributes ignored = interface.ignoredAttributes_forOnUseCheck();
  for (const ePredicatesOrPropertiesFrom* from : std::vector(interface.getPredicatesOrPropertiesFrom_nd())) {
    const eScopeExpr* named = eTree::visit(from, [](const auto* section) { return section->interface; });
    link_eScopeExpr_toInterface(linker, named, true, ignored);
    monitorSemantics::checkPredicatesOrProperiesFrom(linker.treeContext(), linker.currentScope(), named);
  }
}

void link_Inherits(scopeLinker& linker, eClassImplementation& implementation) {
  ignoredAttributes ignored = implementation.ignoredAttributes_forOnUseCheck();
  // Inheriting the own class drops the entry from the list walked.
  for (const eScopeExpr* inherited : implementation.getInheritedClassList()) {
    link_eScopeExpr_toClass(linker, inherited, true, ignored);
    check_InheritsRefToItself(linker, implementation, inherited);
    check_ScopeParameterUsageAll(linker, implementation, inherited);
    monitorSemantics::checkInheritFromMonitorIfAny(linker.treeContext(), inherited);
  }
}

void check_InheritsRefToItself(scopeLinker& linker, eClassImplementation& implementation,
                               const eScopeExpr* inherited) {
  eScopeSupport* target = inherited->info->tryGetScope();
  eClassDeclaration* own = implementation.tryGetClassDeclaration();
  if (!target || target->errorFlag() || !own || target != own) return;
  reportScopeRefsToItself(linker, inherited);
  implementation.delInheritedClass(inherited);
}

void link_ResolutionsDelegations(scopeLinker& linker, eClassImplementation& implementation) {
  ignoredAttributes ignored = implementation.ignoredAttributes_forOnUseCheck();
  for (const eResolution* resolution : implementation.getResolutionList()) link_eResolution(linker, resolution, ignored);
  for (const eDelegation* delegation : implementation.getDelegationList()) link_eDelegation2(linker, delegation);
}

}  // namespace zrk::compiler::semantics
