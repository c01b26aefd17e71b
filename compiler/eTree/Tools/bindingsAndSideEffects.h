// Locations, bindings and side effects: which locations are variables,
// the type of a location, whether the binding of a value to a location
// can be left out of the generated code, whether evaluating a term can
// change state (noSideEffects) and whether a bound value has an effect
// beyond producing it (boundValueHasSideEffect). The two side-effect tests
// are separate questions, not negations of each other.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// anonymous, ellipsis and named variables.
bool is_VariableLocation(const eLocation* location);
// The named variable "child$this".
bool is_ChildThisLocation(const eLocation* location);
// The effective type of the occurrence's variable.
const eTypeExpression* getType_eLocation(eTreeContext& ctx, const eLocation* location);
// The anonymous location; an unused variable, except a user variable
// under full debug information.
bool locationDoesNotRequireBinding(eTreeContext& ctx, const eLocation* location);
// For a floating-point type: the value has no side effect; any other
// type: always.
bool bindingValueCanBeOmitted(eTreeContext& ctx, const eTypeExpression* type, const eTerm* value);
bool variableBindingCanBeOmitted(eTreeContext& ctx, const eLocation* location, const eTerm* value);

// Evaluating the term cannot change state: plain values, matches and
// unifications of such values, functor applications of such arguments,
// names of constants, predicates, constructors, fact variables, functors
// and domains. Walks conjunctions and disjunctions in a loop.
bool noSideEffects(eTreeContext& ctx, const eTerm* term);
bool noSideEffects_list(eTreeContext& ctx, List<const eTerm*> terms);

// Evaluating the bound value has an effect beyond producing it. A binding
// bind(L, V) has one exactly when it cannot be left out
// (variableBindingCanBeOmitted fails), so a binding is omissible by the
// same rule whether it is asked of the binding or of its value.
bool boundValueHasSideEffect(eTreeContext& ctx, const eTerm* value);
// A resolved name: predicates, constructors, facts, fact variables,
// reserved names and functors of facts.
bool boundValueHasSideEffect_Member(const eMemberDeclaration* member);
// A call through a variable, an effect of the callee or of an argument.
bool boundValueHasSideEffect_TermApplication(eTreeContext& ctx, const eTerm* function, List<const eTerm*> arguments);
// Some element has one (the empty list has none).
bool boundValueHasSideEffect_TermList(eTreeContext& ctx, List<const eTerm*> terms);

}  // namespace zrk::compiler::eTools
