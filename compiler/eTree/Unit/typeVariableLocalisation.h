// Type variables made local to a generated declaration. When the compiler
// derives one declaration from another (the object creation predicate of a
// class, a boxed copy of a member, the support predicate of an "in"
// operator), the declared type parameters of the source must become
// variables of the new declaration alone: each prefixed named variable
// becomes its local form, the symbol followed by "#" and the prefix flag
// cleared (same information object, same written name).
//
// A local type variable is a named, unprefixed variable whose symbol ends
// with "#". None of these operations changes its argument.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// The distinct variables met, newest first (so in the reverse order of
// their first occurrence, left to right); anonymous variables count once
// per occurrence.
using localTypeVariables = std::vector<const eTypeVariable*>;

// The type rebuilt node by node with every variable in its local form, and
// the distinct local variables that occur in it. Raises only the internal
// error of an argument-type list that is still open.
std::pair<localTypeVariables, const eTypeExpression*> makeTypeVariablesLocal(eTreeContext& ctx,
                                                                             const eTypeExpression* type);
// The same walk, adding to the variables collected so far.
const eTypeExpression* makeTypeVariablesLocal1(eTreeContext& ctx, const eTypeExpression* type,
                                               localTypeVariables& variables);
List<const eTypeExpression*> makeTypeVariablesLocal_list(eTreeContext& ctx, List<const eTypeExpression*> types,
                                                         localTypeVariables& variables);
eTypeExpressionList* makeTypeVariablesLocalList(eTreeContext& ctx, eTypeExpressionList* list,
                                                localTypeVariables& variables);
// The local form of the variable, added in front of the variables unless
// the same one is there.
const eTypeVariable* makeTypeVariablesLocal_typeVariable(eTreeContext& ctx, const eTypeVariable* variable,
                                                         localTypeVariables& variables);
// The local form of the variable: a prefixed named variable becomes a new
// node; any other variable is its own local form.
const eTypeVariable* makeTypeVariablesLocal_typeVariable(eTreeContext& ctx, const eTypeVariable* variable);
// Named variables with the same symbol and prefix flag are the same; an
// anonymous one is never the same as any variable, itself included. Only an
// equality: the answer is equal or less, never greater.
compareResult isSameTypeVariable(const eTypeVariable* a, const eTypeVariable* b);
// A new unprefixed variable of the name at the cursor, its symbol the
// name folded to lower case.
const eTypeVariable* makeLocalTypeVariable(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view name);
bool isLocalTypeVariable(const eTypeVariable* variable);

}  // namespace zrk::compiler::eTools
