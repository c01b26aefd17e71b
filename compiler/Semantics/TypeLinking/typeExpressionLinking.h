// Linking of type expressions: type names to their domains, type
// variables of clauses against the current scope, the flow patterns of
// predicate types, the arguments of argument attributes, and the numeric
// and compound definitions legal only as a domain's definition.
#pragma once

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler::semantics {

// Links in place. A numeric or compound type here is an internal error.
void link_eTypeExpression(scopeLinker& linker, const eTypeExpression* type, bool mandatory,
                          const ignoredAttributes& ignored);
void link_eTypeExpression_list(scopeLinker& linker, List<const eTypeExpression*> types, bool mandatory,
                               const ignoredAttributes& ignored);
// Inside a clause: c353 once per variable object that is neither local
// nor a parameter of the current scope.
void link_eTypeVariable(scopeLinker& linker, const eTypeVariable* variable);
[[noreturn]] void raisePlainLinkException(scopeLinker& linker, const eTypeExpression* type);
// A domain's definition; a compound, integral or real definition is
// rebuilt with its linked terms.
const eTypeExpression* _link_eTypeExpression_inDomain(scopeLinker& linker, const eTypeExpression* definition,
                                                      const ignoredAttributes& ignored);
const eRange* _link_eRange(scopeLinker& linker, const eRange* range);
// Null (fails) when linking the attribute argument reported an error.
const eTerm* _tryLinkAttributeArgument(scopeLinker& linker, const eTerm* term);

}  // namespace zrk::compiler::semantics
