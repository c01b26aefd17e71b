// The linking of the attributes whose argument names a predicate
// ("in_test", "in_iterate", "debugwriter", "presenter"): each attribute
// of a list links its name in the scope, then each checks the attribute it
// is paired with.
//
// `linkAttributeList` is the step the scope-and-member attribute linking
// runs for every attribute list of a scope (the scope's own, then each
// member's), with its link procedure. Until that linking drives it,
// `linkNameReferenceAttributes` runs it for the pass's scopes with
// `linkPredicateName`, which resolves a name by predicate look-up.
#pragma once

#include <span>

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler::semantics::attributeLinking {

// Every attribute of the list links its arguments in the scope; then every
// one checks the attribute it relates to.
void linkAttributeList(const attribute::linkProcedure& link, eScope& scope, std::span<attribute* const> attributes);

// The name term with its selector's candidates set: the predicates of the
// name (any arity) that the scope sees (an implementation: its own and
// those of what it supports and inherits; an interface: its own and its
// supported interfaces'; a class declaration: its own); a name qualified
// by a class or interface is looked for there. Null (fails) when the name
// denotes no predicate.
const eTerm* linkPredicateName(scopeLinker& linker, const eTerm* term, eScope& scope);

// linkAttributeList with linkPredicateName for the attributes of each
// scope of the pass and of each of its members.
void linkNameReferenceAttributes(scopeLinker& linker, const scopeEnumerator& scopes);

}  // namespace zrk::compiler::semantics::attributeLinking
