// The operations of the member linking beyond the steps the phase driver
// calls (Driver/semanticAnalysis.h): the parts of each step, which the
// steps call in their fixed order and the tests call one by one.
//
// Each links in place through the scope linker given, with its current
// scope set as the step sets it; problems of the source are reported
// through the compilation's messages and linking goes on.
#pragma once

#include <optional>

#include "compiler/Semantics/Driver/semanticAnalysis.h"

namespace zrk::compiler::semantics {

// --- Implementations, construction interfaces, opened scopes ------------

// Nothing for an implementation that has its class declaration already.
void link_ImplementationToClass(scopeLinker& linker, eClassImplementation& implementation);
// c331 (see-also at the declaration) for different counts; then each pair
// up to the shorter list: c330 (see-also at the declaration's parameter)
// unless both are named alike.
void check_sameParameterList(scopeLinker& linker, eClassDeclaration& declaration,
                             eClassImplementation& implementation);
void link_ConstructionInterface_withChecks(scopeLinker& linker, eClassDeclaration& declaration,
                                           const eScopeExpr* interface, unit::eCompilationUnit& unit);
// c218 for each opened scope no longer visible and each opened namespace
// the unit does not know.
void checkOpensForProcessedScopeDeclaration(scopeLinker& linker, eScopeSupport& scope);
bool isNamespaceOpened(scopeLinker& linker, namespacePath path);
void link_InheritsAndDelegations_eClassImplementation(scopeLinker& linker, eClassImplementation& implementation);

// --- Opens and namespaces ---------------------------------------------------

void link_eScope_OpenScopeExprAll(scopeLinker& linker, eScopeSupport& scope);
// c218 for the first opened namespace that is neither a namespace of the
// unit nor a leading part of one.
void checkNamespaceContext_eScope(scopeLinker& linker, eScopeSupport& scope, unit::eCompilationUnit& unit);
bool isNamespacePresent(namespacePath path, unit::eCompilationUnit& unit);
// a equals b or is a leading part of it.
bool isSameNamespaceOrPrefix(namespacePath a, namespacePath b);
// First pass over an opened scope: an opened name that is a namespace of
// the unit (and no class or interface) becomes an opened namespace.
void checkOpenScopeExpr_and_onlyLinkNS(scopeLinker& linker, const eScopeExpr* opened, eScopeSupport& scope);
// Second pass: the opened class or interface, else c218.
void linkOpenScopeExpr2ClassOrInterface(scopeLinker& linker, const eScopeExpr* opened, eScopeSupport& scope,
                                        const ignoredAttributes& ignored);
// The namespace the expression names when the unit declares exactly it.
std::optional<namespacePath> _tryGetNamespace_eScopeExpr(scopeLinker& linker, const eScopeExpr* expression,
                                                         unit::eCompilationUnit& unit);
// The absolute path the expression names as a namespace (c998 for type
// arguments, which are then ignored).
namespacePath _scopeExpr2Namespace(scopeLinker& linker, const eScopeExpr* expression);
void check_ScopeParameterUsageAll(scopeLinker& linker, eScopeSupport& scope, const eScopeExpr* expression);
// Warning c213 and the entry dropped when the implementation inherits its
// own class.
void check_InheritsRefToItself(scopeLinker& linker, eClassImplementation& implementation,
                               const eScopeExpr* inherited);

// --- Domain and member passes ---------------------------------------------

// The domain is a predicate domain or a synonym chain ends in one; a chain
// that comes back to a domain it passed counts as not.
bool isPredicateDomainOrSynonymOfPredicateDomain(eDomainInfo& domain);
bool _resolveSubAndSynonyms(scopeLinker& linker, const scopeEnumerator& scopes,
                            const std::function<bool(const eMemberDeclaration*)>& filter);
void handleDelayedPredicates_eScope(scopeLinker& linker, eScopeSupport& scope);
void link_DelayedPredicates_eScope(scopeLinker& linker, eScopeSupport& scope);
void link_MembersExceptFactsAndDomainsAndDelayedPredicates_eScope(scopeLinker& linker, eScopeSupport& scope);
bool isMembersExceptFactsAndDomainsAndDelayedPredicates(const eMemberDeclaration* member);
void maybeAddProgramPointSupportPredicate(scopeLinker& linker, const eMemberDeclaration* member,
                                          eScopeSupport& scope);
void link_DelayedFacts_eScope(scopeLinker& linker, eScopeSupport& scope);

// --- Member declarations, link names, clauses -------------------------------

// The per-kind work of link_eMemberDeclaration, without its guards.
void link_eMemberDeclaration1(scopeLinker& linker, const eMemberDeclaration* member);
// The member's type, with its own ignored attribute kinds followed by the
// extra ones.
void link_eMemberInfo(scopeLinker& linker, eMemberInfo& member, const ignoredAttributes& extra);
void link_PredicateLinkName(scopeLinker& linker, ePredicateInfo& predicate);
// True when the link name may go to the predicate's link-name check: a
// string literal, a decoration keyword, or the name of exactly one
// constant; c200 for any other term, c217 for an ambiguous name.
bool _link_PredicateLinkName1(scopeLinker& linker, const eTerm* linkName, const ignoredAttributes& ignored);
// One clause family of the implementation, clause by clause.
eClassImplementation::clauseFamily _link_clauseTerms(scopeLinker& linker, eClassImplementation& implementation,
                                                     const eClassImplementation::clauseFamily& clauses);
// Type-expression terms are refused in the heads of user predicates.
bool _getIsDisabled_teTerm_clauseArguments(const eClauseInfo& clause);
// The state's prefix, the term and the state's suffix conjoined, noTerm
// parts left out.
const eTerm* _combineTermAndState(scopeLinker& linker, const eTerm* term, const state& state);

// --- Flow patterns -------------------------------------------------------------

void link_eFlow_list(scopeLinker& linker, List<const eTypeExpression*> types, List<const eFlow*> flows);
void link_eFlow(scopeLinker& linker, const eTypeExpression* type, const eFlow* flow);

}  // namespace zrk::compiler::semantics
