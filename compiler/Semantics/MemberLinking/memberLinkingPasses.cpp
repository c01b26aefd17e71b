// Which members are linked when: the domains first in two groups (not
// predicate domains, then predicate domains), each group followed by the
// resolution of sub-domains and synonyms; then per scope the delayed
// predicates with their program-point support predicates and every other
// member except facts and domains; later the delayed fact variables and
// the facts of class implementations, and the type-expression operators
// met in clause bodies.
#include <set>

#include "compiler/Semantics/MemberLinking/memberLinking.h"
#include "compiler/Semantics/MemberLinking/pendingMonitorChecks.h"
#include "compiler/Semantics/TypeLinking/subAndSynonymChecker.h"
#include "compiler/Semantics/TypeLinking/typeExpressionLinking.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Calculate/calculate.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::semantics {

namespace {

using D = eMemberDeclaration;

eDomainInfo* domainOf(const eMemberDeclaration* member) {
  auto* domain = member->as<D::domain>();
  return domain ? domain->info : nullptr;
}

// The domain members of the enumerated scopes that the filter accepts,
// linked scope by scope.
void linkDomains(scopeLinker& linker, const scopeEnumerator& scopes, bool predicateDomains) {
  for (eScopeSupport* scope : scopes()) {
    currentScopeGuard current(linker, scope);
    for (const eMemberDeclaration* member : scope->getDomain_nd())
      if (domainOf(member)->isPredicateDomain() == predicateDomains) link_eMemberDeclaration(linker, member);
  }
}

bool isMonitor(eScopeSupport& scope) { return scope.tryGetMonitorKind().has_value(); }

}  // namespace

bool _link_UsualDomains(scopeLinker& linker, const scopeEnumerator& scopes) {
  auto predicateDomainOrSynonym = [](const eMemberDeclaration* member) {
    eDomainInfo* domain = domainOf(member);
    return domain && isPredicateDomainOrSynonymOfPredicateDomain(*domain);
  };
  linkDomains(linker, scopes, false);
  bool first = _resolveSubAndSynonyms(linker, scopes, [&](const eMemberDeclaration* member) {
    return domainOf(member) && !predicateDomainOrSynonym(member);
  });
  linkDomains(linker, scopes, true);
  bool second = _resolveSubAndSynonyms(linker, scopes, predicateDomainOrSynonym);
  return first && second;
}

bool isPredicateDomainOrSynonymOfPredicateDomain(eDomainInfo& domain) {
  if (domain.isPredicateDomain()) return true;
  // Every domain passed is remembered: a cycle that does not run through
  // the first domain ends too.
  std::set<uint64_t> passed{domain.serial()};
  eDomainInfo* current = &domain;
  while (true) {
    auto* name = current->type() ? current->type()->as<eTypeExpression::typeName>() : nullptr;
    if (!name || !name->name->info->isDeclared()) return false;
    eDomainInfo* next = name->name->info->domainInfo();
    if (next->isPredicateDomain()) return true;
    if (!passed.insert(next->serial()).second) return false;
    current = next;
  }
}

bool _resolveSubAndSynonyms(scopeLinker& linker, const scopeEnumerator& scopes,
                            const std::function<bool(const eMemberDeclaration*)>& filter) {
  const uint32_t errors = linker.messages().errorCount();
  for (eScopeSupport* scope : scopes()) {
    currentScopeGuard current(linker, scope);
    for (const eMemberDeclaration* member : scope->getDomain_nd())
      if (filter(member)) subAndSynonymChecker::resolveSubAndSynonyms(linker, member);
  }
  return linker.messages().errorCount() == errors;
}

void link_MembersExceptFactsAndUsualDomains(scopeLinker& linker, const scopeEnumerator& scopes) {
  for (eScopeSupport* scope : scopes()) {
    currentScopeGuard current(linker, scope);
    handleDelayedPredicates_eScope(linker, *scope);
    link_MembersExceptFactsAndDomainsAndDelayedPredicates_eScope(linker, *scope);
  }
}

void handleDelayedPredicates_eScope(scopeLinker& linker, eScopeSupport& scope) {
  link_DelayedPredicates_eScope(linker, scope);
  for (const eMemberDeclaration* member : scope.addDelayedPredicates())
    maybeAddProgramPointSupportPredicate(linker, member, scope);
}

void link_DelayedPredicates_eScope(scopeLinker& linker, eScopeSupport& scope) {
  const bool monitor = isMonitor(scope);
  for (const eMemberDeclaration* member : std::vector(scope.getDelayed_nd())) {
    if (!member->as<D::predicate>()) continue;
    link_eMemberDeclaration(linker, member);
    if (monitor) monitorSemantics::initialMonitorEntryCheck(linker.treeContext(), member);
  }
}

void link_MembersExceptFactsAndDomainsAndDelayedPredicates_eScope(scopeLinker& linker, eScopeSupport& scope) {
  const bool monitor = isMonitor(scope);
  for (const eMemberDeclaration* member : scope.getNonDomain_nd()) {
    if (!isMembersExceptFactsAndDomainsAndDelayedPredicates(member)) continue;
    link_eMemberDeclaration(linker, member);
    if (monitor) monitorSemantics::initialMonitorEntryCheck(linker.treeContext(), member);
  }
}

bool isMembersExceptFactsAndDomainsAndDelayedPredicates(const eMemberDeclaration* member) {
  switch (member->kind) {
    case D::Kind::constant:
    case D::Kind::constructor:
    case D::Kind::reservedTerm:
    case D::Kind::property: return true;
    case D::Kind::predicate: return !member->as<D::predicate>()->info->isDelayed();
    default: return false;
  }
}

void maybeAddProgramPointSupportPredicate(scopeLinker& linker, const eMemberDeclaration* member,
                                          eScopeSupport& scope) {
  auto* predicate = member->as<D::predicate>();
  if (!predicate) return;
  eArrowTypeInfo* arrow = eTools::tryGetArrowTypeInfo(predicate->info->_getMayBeNormalizedType());
  if (!arrow) return;
  const bool wanted = arrow->hasImplicitProgramPointArgument() ||
                      (predicate->info->_hasImplicitProgramPointArgument() &&
                       !predicate->info->ppSupportPredicateOpt());
  if (!wanted) return;
  const eMemberDeclaration* support = scope.addProgramPointSupportPredicate(member);
  eMemberInfo* info = eTools::getMemberInfo(support);
  List<const eTypeExpression*> arguments = eTools::getArguments_arrowType(linker.treeContext(), info->type());
  link_eTypeExpression(linker, arguments.front(), true, {});
  info->sem_isLinked(true);
}

void link_DelayedFacts_andAdd(scopeLinker& linker) {
  for (eClassImplementation* implementation : linker.unit()._getClassImplementation_nd()) {
    currentScopeGuard current(linker, implementation);
    link_DelayedFacts_eScope(linker, *implementation);
    implementation->addDelayedFacts();
  }
}

void link_DelayedFacts_eScope(scopeLinker& linker, eScopeSupport& scope) {
  for (const eMemberDeclaration* member : std::vector(scope.getDelayed_nd()))
    if (member->as<D::factVariable>()) link_eMemberDeclaration(linker, member);
}

void link_FactAndFactVariables(scopeLinker& linker) {
  for (eClassImplementation* implementation : linker.unit()._getClassImplementation_nd()) {
    currentScopeGuard current(linker, implementation);
    for (const eMemberDeclaration* member : implementation->getNonDomain_nd()) {
      eFactInfo* fact = eTools::tryGetFactInfo(member);
      if (fact && !eTools::getMemberInfo(member)->isDelayed()) link_eMemberDeclaration(linker, member);
    }
  }
}

void substituteDomainFunctions(scopeLinker& linker) {
  if (linker.typeExprOperators_nd.empty()) return;
  eTreeContext& ctx = linker.treeContext();
  calculate& evaluator = linker.calculation().evaluator();
  // Taken in the order recorded, each removed as it is taken.
  while (!linker.typeExprOperators_nd.empty()) {
    eTermReferenceInfo* reference = linker.typeExprOperators_nd.front();
    linker.typeExprOperators_nd.erase(linker.typeExprOperators_nd.begin());
    if (!reference->isCalculated()) evaluator._calculateTerm(eTree::make<eTerm::termReference>(ctx, reference));
  }
}

}  // namespace zrk::compiler::semantics
