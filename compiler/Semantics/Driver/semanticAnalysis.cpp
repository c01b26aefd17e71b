#include "compiler/Semantics/Driver/semanticAnalysis.h"

#include "compiler/Semantics/Driver/pendingPhaseSteps.h"
#include "compiler/Semantics/Linker/scopeExpressionLinking.h"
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
void finishSemanticAnalyser(Compilation& c, bool implementationsStep) {
  if (implementationsStep) c.linker.isImplementationsLightSemanticOnly = false;
  semanticCalculate::clear(c);
  c.linker.clear();
}

// Runs the finishing operation on every way out of the phase, an
// exception from a step included, so that nothing of this unit's linking
// (pending lists, current scope) reaches the next one.
class finishingGuard {
 public:
  finishingGuard(Compilation& c, bool implementationsStep) : c_(c), implementationsStep_(implementationsStep) {}
  finishingGuard(const finishingGuard&) = delete;
  finishingGuard& operator=(const finishingGuard&) = delete;
  ~finishingGuard() { finishSemanticAnalyser(c_, implementationsStep_); }

 private:
  Compilation& c_;
  bool implementationsStep_;
};

bool semanticAnalyser_step01_failIfNewErrors(Compilation& c, eCompilationUnit& unit, bool implementationsStep,
                                             const scopeEnumerator& scopes) {
  const uint32_t errorsBefore = c.messages.errorCount();
  domainSemantics::initialUpdateOfCompoundDomains(c, scopes);
  if (implementationsStep) {
    semantics::link_ImplementationToClassAll(c.linker);
    if (c.linker.isImplementationsLightSemanticOnly) return false;
  } else {
    objectSemantics::interfaceSupports(c, unit);
    semantics::link_ConstructionInterfaceAll(c.linker);
    if (c.messages.errorCount() > errorsBefore) c.linker.isImplementationsLightSemanticOnly = true;
  }
  return c.messages.toBeContinue_ifNoExtraErrors(errorsBefore);
}

bool checkInterfaceRecursion_failIfErrors(Compilation& c, eCompilationUnit& unit) {
  const uint32_t errorsBefore = c.messages.errorCount();
  semanticChecks::checkInterfaceRecursion(c, unit);
  return c.messages.toBeContinue_ifNoExtraErrors(errorsBefore);
}

bool semanticAnalyser_step02_failIfFatalErrorOrInterfaceRecurssion(Compilation& c, eCompilationUnit& unit,
                                                                   bool implementationsStep) {
  objectSemantics::objectConstruction_eCompilationUnit(c, unit, implementationsStep);
  semanticChecks::check_MemberDeclarations_preSemantic(c, unit, implementationsStep);
  semantics::link_OpensSupportsInheritsPredicatesfrom(c.linker, implementationsStep);
  if (!implementationsStep && !checkInterfaceRecursion_failIfErrors(c, unit)) return false;
  scopeQualifiers::checkSupports(c, unit.receiveGetScopeFunction(implementationsStep));
  scopeQualifiers::addInheritsDelegationsToSupports_eCompilationUnit(c, unit);
  return c.messages.failIfFatalError();
}

// Each interface of the pass keeps only the ordered predicates that are
// still valid.
void maybeUpdateOrderedPredicates_inInterface(const scopeEnumerator& scopes) {
  for (eScopeSupport* scope : scopes())
    if (eScopeSupport* interface = scope->isInterfaceDefinition())
      static_cast<eInterfaceDefinition*>(interface)->maybeUpdateOrderedPredicates();
}

bool semanticAnalyser_step03(Compilation& c, eCompilationUnit& unit, bool implementationsStep,
                             const scopeEnumerator& scopes) {
  if (!semantics::_link_UsualDomains(c.linker, scopes)) return false;
  if (implementationsStep) objectSemantics::addGenericSubobjectArgumentsInfoAll(c, unit);
  semantics::link_MembersExceptFactsAndUsualDomains(c.linker, scopes);
  if (!implementationsStep) {
    maybeUpdateOrderedPredicates_inInterface(scopes);
    scopeQualifiers::copyPredicatesFrom_eCompilationUnit(c, unit);
  }
  semanticCalculate::attributesSemantic_eCompilationUnit(c, scopes);
  semanticCalculate::constantsSemantic_eCompilationUnit(c, scopes);
  semanticCalculate::domainSemantic_eCompilationUnit(c, scopes);
  semanticCalculate::attributesPostSemantic_eCompilationUnit(c, scopes);
  conflictChecker::checkLocalPredicatesAndFactsConflicts(c, scopes);
  return true;
}

// The member declaration checks: the type variables of every member of
// the pass's scopes, then each member's own checks, then the checks of
// each class implementation.
void check_MemberDeclarations(Compilation& c, eCompilationUnit& unit, const scopeEnumerator& scopes) {
  for (eScopeSupport* scope : scopes())
    for (const eMemberDeclaration* member : scope->getMemberDeclaration_nd()) {
      semantics::checkTypeVariables_memberDeclaration(c.linker, *scope, member);
      semanticChecks::check_MemberDeclaration(c, member);
    }
  for (eClassImplementation* implementation : unit._getClassImplementation_nd()) {
    scopeQualifiers::check_SupportAndInheritsAndResolves(c, *implementation);
    predicateChecks::check_PredicateClausesAndPropertyImplementationsAll(c, *implementation);
  }
}

// c352 at each named type parameter of an interface or class declaration
// of the pass that nothing used.
void checkUnusedScopeParameters(Compilation& c, const scopeEnumerator& scopes) {
  for (eScopeSupport* scope : scopes()) {
    if (scope->isImplement()) continue;
    for (const eTypeVariable* parameter : scope->parameterList()) {
      const auto* named = parameter->as<eTypeVariable::name>();
      if (!named || named->info->isUsed()) continue;
      c.messages.errorAndContinue(named->info->getCursor().where,
                                  message(MessageKind::superfluousPolymorpicParameter,
                                          {eTools::typeVariable2Message(parameter)}));
    }
  }
}

void semanticAnalyser_step04(Compilation& c, eCompilationUnit& unit, bool implementationsStep,
                             const scopeEnumerator& scopes) {
  if (implementationsStep) clausesSemantics::link_Clauses(c, unit);
  factSemantics::init_Facts(c, unit);
  semantics::link_DelayedFacts_andAdd(c.linker);
  semantics::link_FactAndFactVariables(c.linker);
  semantics::link_ResolutionDelegationsAndExportExternally(c.linker, implementationsStep);
  check_MemberDeclarations(c, unit, scopes);
  conflictChecker::checkMemberConflicts(c, unit, implementationsStep, scopes);
  if (implementationsStep) monitorSemantics::init_MonitorSupportAll(c, unit);
  semantics::linkAllClauseTerms(c.linker);
  semantics::substituteDomainFunctions(c.linker);
  if (!implementationsStep) processExportAndExternallyDirectives(c, unit);
  semantics::link_scopeAndMemberAttributes(c.linker, implementationsStep);
  checkUnusedScopeParameters(c, scopes);
}

}  // namespace

void semanticAnalyser(Compilation& c, eCompilationUnit& unit, bool implementationsStep) {
  finishingGuard finishing(c, implementationsStep);
  if (!implementationsStep) {
    c.linker.isImplementationsLightSemanticOnly = false;
    unit.ensureSetOfProcessedScopeDeclarationIsFull();
  }
  c.linker.initiate(unit);
  const scopeEnumerator scopes = unit.receiveGetScopeFunction(implementationsStep);
  if (!semanticAnalyser_step01_failIfNewErrors(c, unit, implementationsStep, scopes)) return;
  if (!semanticAnalyser_step02_failIfFatalErrorOrInterfaceRecurssion(c, unit, implementationsStep)) return;
  if (!semanticAnalyser_step03(c, unit, implementationsStep, scopes)) return;
  semanticAnalyser_step04(c, unit, implementationsStep, scopes);
}

}  // namespace zrk::compiler::semanticsAnalysis
