// The scope-level steps of the first two steps of the phase: each class
// implementation to its class declaration (with the comparison of their
// parameter lists), the construction interfaces of new class
// declarations, and the walk over the unit's scopes that links opens,
// supports, inherits, delegations and predicates-from sections.
#include "compiler/Semantics/Linker/scopeExpressionLinking.h"
#include "compiler/Semantics/MemberLinking/memberLinking.h"
#include "compiler/Semantics/MemberLinking/pendingMonitorChecks.h"
#include "compiler/Semantics/TypeLinking/typeVariableChecks.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Unit/scopeNameConflicts.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::semantics {

namespace {

// The expression that names the implementation as it was declared: its
// namespace path and name (the look-up does not compare arities).
const eScopeExpr* ownScopeExpression(eTreeContext& ctx, eClassImplementation& implementation) {
  return eTree::make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, implementation.getCursor()), implementation.eNamespace(),
                                 implementation.name(), implementation.originalName(),
                                 List<const eTypeExpression*>{});
}

void check_sameParameter(scopeLinker& linker, const eTypeVariable* declared, const eTypeVariable* implemented) {
  auto* p = declared->as<eTypeVariable::name>();
  auto* q = implemented->as<eTypeVariable::name>();
  if (p && q && p->symbol == q->symbol) return;
  linker.messages().errorAndContinue(eTools::getCursor_eTypeVariable(implemented).where,
                                     message(MessageKind::parameterDiffersFromOneInDeclaration,
                                             {eTools::typeVariable2Message(implemented),
                                              eTools::typeVariable2Message(declared)}));
  linker.messages().seeAlso(eTools::getCursor_eTypeVariable(declared).where);
}

}  // namespace

void link_ImplementationToClassAll(scopeLinker& linker) {
  for (eClassImplementation* implementation : linker.unit()._getClassImplementation_nd())
    link_ImplementationToClass(linker, *implementation);
}

void link_ImplementationToClass(scopeLinker& linker, eClassImplementation& implementation) {
  if (implementation.tryGetClassDeclaration()) return;
  eClassDeclaration* declaration = linker.unit().lookUpClass_silent(
      ownScopeExpression(linker.treeContext(), implementation), {}, &implementation);
  if (!declaration) {
    linker.messages().errorAndContinue(implementation.getCursor().where,
                                       message(MessageKind::missingClassDeclaration, {implementation.message()}));
    return;
  }
  implementation.setClassDeclaration(*declaration);
  check_sameParameterList(linker, *declaration, implementation);
}

void check_sameParameterList(scopeLinker& linker, eClassDeclaration& declaration,
                             eClassImplementation& implementation) {
  List<const eTypeVariable*> declared = declaration.parameterList();
  List<const eTypeVariable*> implemented = implementation.parameterList();
  if (declared.size() != implemented.size()) {
    linker.messages().errorAndContinue(
        implementation.getCursor().where,
        message(MessageKind::parameterCountDiffersFromOneInDeclaration,
                {implementation.message(), declaration.message()}));
    linker.messages().seeAlso(declaration.getCursor().where);
  }
  auto p = declared.begin();
  auto q = implemented.begin();
  for (; p != declared.end() && q != implemented.end(); ++p, ++q) check_sameParameter(linker, *p, *q);
}

void link_ConstructionInterfaceAll(scopeLinker& linker) {
  unit::eCompilationUnit& unit = linker.unit();
  for (eClassDeclaration* declaration : unit._getClassDeclarationNew_nd()) {
    auto* written = declaration->constructionInterface()->as<eScopeExprOpt::scope>();
    if (!written) continue;
    currentScopeGuard current(linker, declaration);
    link_ConstructionInterface_withChecks(linker, *declaration, written->value, unit);
  }
}

void link_ConstructionInterface_withChecks(scopeLinker& linker, eClassDeclaration& declaration,
                                           const eScopeExpr* interface, unit::eCompilationUnit& unit) {
  checkTypeVariables_eTypeExpression_list(linker, declaration, interface->arguments);
  if (!interface->info->tryGetScope()) {
    link_eScopeExpr_toInterface(linker, interface, true, declaration.ignoredAttributes_forOnUseCheck());
    monitorSemantics::checkMonitorIfAny_eClassDeclaration(linker.treeContext(), declaration);
  }
  // Linked before to something else than an interface: nothing to check.
  auto* linked = dynamic_cast<eInterfaceDefinition*>(interface->info->tryGetScope());
  if (linked && !linked->errorFlag()) conflictChecker::checkClassAndInterfaceConflicts(declaration, *linked, unit);
}

void link_OpensSupportsInheritsPredicatesfrom(scopeLinker& linker, bool implementationsStep) {
  unit::eCompilationUnit& unit = linker.unit();
  if (implementationsStep) {
    for (eClassImplementation* implementation : unit._getClassImplementation_nd()) {
      currentScopeGuard current(linker, implementation);
      link_eScope_OpensAndSupports(linker, *implementation);
      link_InheritsAndDelegations_eClassImplementation(linker, *implementation);
    }
    return;
  }
  for (eScopeSupport* scope : unit._getProcessedScopeDeclaration_nd()) {
    currentScopeGuard current(linker, scope);
    checkOpensForProcessedScopeDeclaration(linker, *scope);
  }
  for (eScopeSupport* scope : unit._getScopeNew_nd()) {
    currentScopeGuard current(linker, scope);
    link_eScope_OpensAndSupports(linker, *scope);
  }
  for (eClassImplementation* implementation : unit._getClassImplementation_nd()) {
    currentScopeGuard current(linker, implementation);
    link_InheritsAndDelegations_eClassImplementation(linker, *implementation);
  }
  for (eInterfaceDefinition* interface : unit._getInterfaceDefinitionNew_nd()) {
    currentScopeGuard current(linker, interface);
    link_PredicatesOrPropertiesFrom_eInterface(linker, *interface);
  }
}

void checkOpensForProcessedScopeDeclaration(scopeLinker& linker, eScopeSupport& scope) {
  for (const eScopeExpr* opened : std::vector(scope.getOpenedScope_nd())) {
    eScopeSupport* target = opened->info->tryGetScope();
    if (!target || target->isVisible()) continue;
    linker.messages().errorAndContinue(
        opened->info->getCursor().where,
        message(MessageKind::scopeNotFound, {std::u16string(u"class/interface/namespace"),
                                             eTools::scopeExpr2Message(opened)}));
  }
  for (namespacePath path : scope.openedNamespaceList())
    if (!isNamespaceOpened(linker, path))
      linker.messages().errorAndContinue(
          eTools::getCursor_eNamespace(path).where,
          message(MessageKind::scopeNotFound,
                  {std::u16string(u"class/interface/namespace"), eTools::namespace2Message(path)}));
}

bool isNamespaceOpened(scopeLinker& linker, namespacePath path) {
  for (namespacePath known : linker.unit()._getNamespace_nd())
    if (eTools::isEqual_eNamespace(known, path)) return true;
  return false;
}

void link_InheritsAndDelegations_eClassImplementation(scopeLinker& linker, eClassImplementation& implementation) {
  ignoredAttributes ignored = implementation.ignoredAttributes_forOnUseCheck();
  link_Inherits(linker, implementation);
  for (const eDelegation* delegation : implementation.getDelegationList()) link_eDelegation1(linker, delegation, ignored);
}

}  // namespace zrk::compiler::semantics
