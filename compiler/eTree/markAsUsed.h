// The used-member marking: a walk over a term or a type that marks every
// member it names as used (through the member's setUsed), so the
// unused-member checks do not report it. A member's setUsed marks the
// member's own type with this walk the first time it becomes used, so the
// mark reaches everything the marked declarations depend on; that
// first-time test also ends the recursion of recursive domains (the walk
// keeps no visited set). Never fails. The last field of each alternative
// is walked in a loop, so long conjunctions take constant stack.
#pragma once

#include <optional>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

void markAsUsed_eTerm(const eTerm* term);
void markAsUsed_eTerm_list(List<const eTerm*> terms);
// Declared names' domains, the arguments and bounds of types, the
// declared types of a compound type's functors (not the functors), a
// bound meta-variable's type; not an arrow type's open argument list,
// ellipsis or flows, nor an object type's interface.
void markAsUsed_eTypeExpression(const eTypeExpression* type);
void markAsUsed_eTypeExpression_list(List<const eTypeExpression*> types);
// The declared domain of the name, then the type arguments of its scope.
void markAsUsed_eTypeName(const eTypeName* name);
void markAsUsed_eTypeNameOpt(std::optional<const eTypeName*> name);
void markAsUsed_eScopeExprOpt(const eScopeExprOpt* scope);
void markAsUsed_eSelector(const eSelector* selector);
// The resolved member, if there is one.
void markAsUsed_eNamedTermInfo(const eNamedTermInfo& info);
// A predicate literal's object and selector; nothing for other literals.
void markAsUsed_eLiteral(const eLiteral* literal);
// A component's inner location and functor.
void markAsUsed_eLocation(const eLocation* location);
void markAsUsed_eMatch(const eMatch* match);
void markAsUsed_eCaseMatch(const eCaseMatch* caseMatch);
void markAsUsed_eRange(const eRange* range);

}  // namespace zrk::compiler::eTools
