// What a domain's name stands for: a unique type (compound, basic
// built-in), a synonym of its fully unfolded type, or a sub-domain of it.
// Resolving a domain first resolves the domains its type names; a cycle
// of synonyms is reported (c211) at the domain where it was re-entered.
#pragma once

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler::semantics::subAndSynonymChecker {

// Resolves a domain declaration; nothing for other members.
void resolveSubAndSynonyms(scopeLinker& linker, const eMemberDeclaration* member);
void resolve_domain(scopeLinker& linker, eDomainInfo& domain);
// The type with every synonym replaced by what it stands for; a compound
// or built-in type met on the way is an internal error.
const eTypeExpression* _unfoldSynonymType(scopeLinker& linker, const eTypeExpression* type);

}  // namespace zrk::compiler::semantics::subAndSynonymChecker
