// Phase 4, semantic analysis: the entry the compiler driver calls, and the
// scope-level linking steps the phase runs between the steps of other
// classes.
//
// The driver calls `semanticAnalyser` twice per source file: first with
// the implementation-pass flag false (the unit's new interfaces and class
// declarations; the implementations are held back), then, when that run
// got far enough, with it true (the class implementations). The phase
// never fails and raises nothing of its own; stopping early shows only in
// the messages reported.
//
// The linking steps below are defined in MemberLinking/ (domains and
// members, member declarations and clause terms, flow patterns, opens,
// supports, inherits, resolutions and delegations, implementations and
// construction interfaces); the driver calls them in its fixed order.
#pragma once

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler {
class Compilation;
}

namespace zrk::compiler::semanticsAnalysis {

// Runs phase 4 on the unit for the pass with the compilation's scope
// linker. Never fails.
void semanticAnalyser(Compilation& c, unit::eCompilationUnit& unit, bool implementationsStep);
// The same with the given linker.
void semanticAnalyser(semantics::scopeLinker& linker, unit::eCompilationUnit& unit, bool implementationsStep);

}  // namespace zrk::compiler::semanticsAnalysis

namespace zrk::compiler::semantics {

// --- Implementations, construction interfaces, opened scopes --------------

// Implementation pass: every class implementation of the unit gets its
// class declaration (c223 when none) and the parameter lists are compared
// (c331, c330).
void link_ImplementationToClassAll(scopeLinker& linker);
// Ordinary pass: the construction interface of every new class
// declaration is linked and checked against the class.
void link_ConstructionInterfaceAll(scopeLinker& linker);
// Opens, supports, inherits, delegations and the predicates and
// properties interfaces take from other interfaces, for the pass.
void link_OpensSupportsInheritsPredicatesfrom(scopeLinker& linker, bool implementationsStep);

// --- Opens, supports, namespaces, predicates-from, inherits, resolutions --

// The scope's opened scopes and namespaces, then its supported interfaces.
void link_eScope_OpensAndSupports(scopeLinker& linker, eScopeSupport& scope);
void link_PredicatesOrPropertiesFrom_eInterface(scopeLinker& linker, eInterfaceDefinition& interface);
void link_Inherits(scopeLinker& linker, eClassImplementation& implementation);
void link_ResolutionsDelegations(scopeLinker& linker, eClassImplementation& implementation);

// --- Domain and member linking passes --------------------------------------

// The domains of the enumerated scopes in two groups (not predicate
// domains, then predicate domains), each followed by the resolution of
// sub-domains and synonyms; false when a resolution reported new errors.
bool _link_UsualDomains(scopeLinker& linker, const scopeEnumerator& scopes);
// Delayed predicates (with their program-point support predicates), then
// every other member except facts and domains.
void link_MembersExceptFactsAndUsualDomains(scopeLinker& linker, const scopeEnumerator& scopes);
// The delayed fact variables of every class implementation, which then
// join the name tables.
void link_DelayedFacts_andAdd(scopeLinker& linker);
void link_FactAndFactVariables(scopeLinker& linker);
// Evaluates the type-expression operators recorded while linking clauses
// and empties their list.
void substituteDomainFunctions(scopeLinker& linker);

// --- Member declarations and clause terms -----------------------------------

// The member linked with the scope as current scope; the previous current
// scope (maybe unassigned) comes back afterwards.
void link_eMemberDeclaration_withCurrentScope(scopeLinker& linker, const eMemberDeclaration* member,
                                              eScopeSupport& scope);
// The member's types, a constant's value, a predicate's link name, in the
// current scope; nothing for a member already linked. beSilent is false
// afterwards on every way out.
void link_eMemberDeclaration(scopeLinker& linker, const eMemberDeclaration* member);
// Every clause of every class implementation of the unit.
void linkAllClauseTerms(scopeLinker& linker);

// --- Flow patterns -----------------------------------------------------------

// The compound flows of the pattern checked against the linked argument
// types (c222, c243, c244); the functor of each is recorded in its flow.
void link_eFlowPattern(scopeLinker& linker, List<const eTypeExpression*> argumentTypes, const eFlowPattern* pattern);

}  // namespace zrk::compiler::semantics
