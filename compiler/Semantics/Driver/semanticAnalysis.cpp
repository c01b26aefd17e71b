#include "compiler/Semantics/Driver/semanticAnalysis.h"

#include "compiler/Semantics/Clauses/clausesSemantics.h"
#include "compiler/Semantics/Facts/factSemantics.h"
#include "compiler/Semantics/Constants/constantRangeCheck.h"
#include "compiler/Semantics/Driver/pendingPhaseSteps.h"
#include "compiler/Semantics/Export/exportExternally.h"
#include "compiler/Semantics/Linker/scopeExpressionLinking.h"
#include "compiler/Semantics/NamedTerms/namedTerms.h"
#include "compiler/Semantics/Relations/scopeQualifiers.h"
#include "compiler/Semantics/Relations/semanticChecks.h"
#include "compiler/Semantics/TypeLinking/typeVariableChecks.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"

namespace zrk::compiler::semanticsAnalysis {

namespace {

using semantics::scopeEnumerator;
using semantics::scopeLinker;
using unit::eCompilationUnit;

// The finishing operation: the linker and the calculation state are
// cleared, and an implementation pass forgets the light-semantics mark.
void finishSemanticAnalyser(scopeLinker& linker, bool implementationsStep) {
  if (implementationsStep) linker.isImplementationsLightSemanticOnly = false;
  linker.calculation().clear();
  linker.clear();
}

// Runs the finishing operation on every way out of the phase, an
// exception from a step included, so that nothing of this unit's linking
// (pending lists, current scope) reaches the next one.
class finishingGuard {
 public:
  finishingGuard(scopeLinker& linker, bool implementationsStep)
      : linker_(linker), implementationsStep_(implementationsStep) {}
  finishingGuard(const finishingGuard&) = delete;
  finishingGuard& operator=(const finishingGuard&) = delete;
  ~finishingGuard() { finishSemanticAnalyser(linker_, implementationsStep_); }

 private:
  scopeLinker& linker_;
  bool implementationsStep_;
};

bool semanticAnalyser_step01_failIfNewErrors(scopeLinker& linker, eCompilationUnit& unit, bool implementationsStep,
                                             const scopeEnumerator& scopes) {
  const uint32_t errorsBefore = linker.messages().errorCount();
  domainSemantics::initialUpdateOfCompoundDomains(linker.treeContext(), scopes);
  if (implementationsStep) {
    semantics::link_ImplementationToClassAll(linker);
    if (linker.isImplementationsLightSemanticOnly) return false;
  } else {
    objectSemantics::interfaceSupports(linker.treeContext(), unit);
    semantics::link_ConstructionInterfaceAll(linker);
    if (linker.messages().errorCount() > errorsBefore) linker.isImplementationsLightSemanticOnly = true;
  }
  return linker.messages().toBeContinue_ifNoExtraErrors(errorsBefore);
}

bool checkInterfaceRecursion_failIfErrors(scopeLinker& linker, eCompilationUnit& unit) {
  const uint32_t errorsBefore = linker.messages().errorCount();
  semanticChecks::checkInterfaceRecursion(linker, unit);
  return linker.messages().toBeContinue_ifNoExtraErrors(errorsBefore);
}

bool semanticAnalyser_step02_failIfFatalErrorOrInterfaceRecurssion(scopeLinker& linker, eCompilationUnit& unit,
                                                                   bool implementationsStep) {
  objectSemantics::objectConstruction_eCompilationUnit(linker.treeContext(), unit, implementationsStep);
  semanticChecks::check_MemberDeclarations_preSemantic(linker.treeContext(), unit, implementationsStep);
  semantics::link_OpensSupportsInheritsPredicatesfrom(linker, implementationsStep);
  if (!implementationsStep && !checkInterfaceRecursion_failIfErrors(linker, unit)) return false;
  scopeQualifiers::checkSupports(linker.treeContext(), unit.receiveGetScopeFunction(implementationsStep));
  scopeQualifiers::addInheritsDelegationsToSupports_eCompilationUnit(linker.treeContext(), unit);
  return linker.messages().failIfFatalError();
}

// Each interface of the pass keeps only the ordered predicates that are
// still valid.
void maybeUpdateOrderedPredicates_inInterface(const scopeEnumerator& scopes) {
  for (eScopeSupport* scope : scopes())
    if (eScopeSupport* interface = scope->isInterfaceDefinition())
      static_cast<eInterfaceDefinition*>(interface)->maybeUpdateOrderedPredicates();
}

bool semanticAnalyser_step03(scopeLinker& linker, eCompilationUnit& unit, bool implementationsStep,
                             const scopeEnumerator& scopes) {
  if (!semantics::_link_UsualDomains(linker, scopes)) return false;
  if (implementationsStep) objectSemantics::addGenericSubobjectArgumentsInfoAll(linker.treeContext(), unit);
  semantics::link_MembersExceptFactsAndUsualDomains(linker, scopes);
  if (!implementationsStep) {
    maybeUpdateOrderedPredicates_inInterface(scopes);
    scopeQualifiers::copyPredicatesFrom_eCompilationUnit(linker.treeContext(), unit);
  }
  semanticCalculate::attributesSemantic_eCompilationUnit(scopes);
  linker.calculation().constantsSemantic_eCompilationUnit(scopes);
  linker.calculation().domainSemantic_eCompilationUnit(scopes);
  semanticCalculate::attributesPostSemantic_eCompilationUnit(linker.treeContext(), scopes);
  conflictChecker::checkLocalPredicatesAndFactsConflicts(linker.treeContext(), scopes);
  return true;
}

// The member declaration checks: the type variables of every member of
// the pass's scopes, then each member's own checks, then the checks of
// each class implementation.
void check_MemberDeclarations(scopeLinker& linker, eCompilationUnit& unit, const scopeEnumerator& scopes) {
  for (eScopeSupport* scope : scopes())
    for (const eMemberDeclaration* member : scope->getMemberDeclaration_nd()) {
      semantics::checkTypeVariables_memberDeclaration(linker, *scope, member);
      semanticChecks::check_MemberDeclaration(linker.treeContext(), member);
    }
  for (eClassImplementation* implementation : unit._getClassImplementation_nd()) {
    scopeQualifiers::check_SupportAndInheritsAndResolves(linker.treeContext(), *implementation);
    predicateChecks::check_PredicateClausesAndPropertyImplementationsAll(linker.treeContext(), *implementation);
  }
}

// c352 at each named type parameter of an interface or class declaration
// of the pass that nothing used.
void checkUnusedScopeParameters(scopeLinker& linker, const scopeEnumerator& scopes) {
  for (eScopeSupport* scope : scopes()) {
    if (scope->isImplement()) continue;
    for (const eTypeVariable* parameter : scope->parameterList()) {
      const auto* named = parameter->as<eTypeVariable::name>();
      if (!named || named->info->isUsed()) continue;
      linker.messages().errorAndContinue(
          named->info->getCursor().where,
          message(MessageKind::superfluousPolymorpicParameter, {eTools::typeVariable2Message(parameter)}));
    }
  }
}

void semanticAnalyser_step04(scopeLinker& linker, eCompilationUnit& unit, bool implementationsStep,
                             const scopeEnumerator& scopes) {
  if (implementationsStep) clausesSemantics::link_Clauses(linker.treeContext(), unit);
  factSemantics::init_Facts(linker.treeContext(), unit);
  semantics::link_DelayedFacts_andAdd(linker);
  semantics::link_FactAndFactVariables(linker);
  semantics::link_ResolutionDelegationsAndExportExternally(linker, implementationsStep);
  check_MemberDeclarations(linker, unit, scopes);
  conflictChecker::checkMemberConflicts(linker.treeContext(), unit, implementationsStep, scopes);
  if (implementationsStep) monitorSemantics::init_MonitorSupportAll(linker.treeContext(), unit);
  semantics::linkAllClauseTerms(linker);
  semantics::substituteDomainFunctions(linker);
  if (!implementationsStep) processExportAndExternallyDirectives(linker.treeContext(), linker.calculation(), unit);
  semantics::link_scopeAndMemberAttributes(linker, implementationsStep);
  checkUnusedScopeParameters(linker, scopes);
}

}  // namespace

void semanticAnalyser(scopeLinker& linker, eCompilationUnit& unit, bool implementationsStep) {
  finishingGuard finishing(linker, implementationsStep);
  if (!implementationsStep) {
    linker.isImplementationsLightSemanticOnly = false;
    unit.ensureSetOfProcessedScopeDeclarationIsFull();
  }
  linker.initiate(unit);
  const scopeEnumerator scopes = unit.receiveGetScopeFunction(implementationsStep);
  if (!semanticAnalyser_step01_failIfNewErrors(linker, unit, implementationsStep, scopes)) return;
  if (!semanticAnalyser_step02_failIfFatalErrorOrInterfaceRecurssion(linker, unit, implementationsStep)) return;
  if (!semanticAnalyser_step03(linker, unit, implementationsStep, scopes)) return;
  semanticAnalyser_step04(linker, unit, implementationsStep, scopes);
}

void semanticAnalyser(Compilation& c, eCompilationUnit& unit, bool implementationsStep) {
  semanticAnalyser(c.linker, unit, implementationsStep);
}

}  // namespace zrk::compiler::semanticsAnalysis
