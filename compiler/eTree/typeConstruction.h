// Construction of types and substitution of type arguments for the type
// parameters of a generic declaration: boxed types, predicate types with an
// all-input flow pattern, type names of domain declarations, list types.
// The results are ordinary type expressions; the arguments are never
// changed.
#pragma once

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/target.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// The boxed form of the type where boxing applies to it: a type variable,
// an unbound meta-variable (a bound one: the box of its type) and a numeric
// type whose values are boxed on the target; else the type itself.
const eTypeExpression* mk_boxType(eTreeContext& ctx, const eTypeExpression* type);
// The inner type of a box; any other type as it is.
const eTypeExpression* removeBoxType(const eTypeExpression* type);

// A predicate type (a function type when the result is a type), its
// arguments fixed, no ellipsis, every argument input; its information
// holds the mode, the calling convention and the number of arguments.
const eTypeExpression* mk_arrowType(eTreeContext& ctx, const syntax::cursor& at,
                                    List<const eTypeExpression*> argumentTypes, const eTypeExpression* result,
                                    predicateMode mode, CallingConvention convention);
// One input flow per argument type, each with its own information at the
// cursor.
List<const eFlow*> mk_inputFlow(eTreeContext& ctx, const syntax::cursor& at, List<const eTypeExpression*> argumentTypes);

// The type that names a domain declaration: typeName, or for a generic
// domain the application of the name to its own parameters. Any other
// member raises "Expected domain: %s".
const eTypeExpression* mk_typeName(eTreeContext& ctx, const syntax::cursor& at, const eMemberDeclaration* member);
List<const eTypeExpression*> mk_typeVariables(eTreeContext& ctx, List<const eTypeVariable*> variables);
// The list type of the element type (the built-in list domain "*").
const eTypeExpression* mk_listType(eTreeContext& ctx, const syntax::cursor& at, const eTypeExpression* element);

// The type rebuilt with each occurrence of a formal parameter replaced by
// the actual type at the same position; information objects, names, scopes
// and flow patterns are shared with the input. A compound type raises
// "%s: Should not be call on compound domains"; an arrow type whose
// argument list is still free raises that list's error.
const eTypeExpression* substituteTypeVariables(eTreeContext& ctx, List<const eTypeExpression*> actuals,
                                               List<const eTypeVariable*> formals, const eTypeExpression* type);
List<const eTypeExpression*> substituteTypeVariables_list(eTreeContext& ctx, List<const eTypeExpression*> actuals,
                                                          List<const eTypeVariable*> formals,
                                                          List<const eTypeExpression*> types);
// The replacement of one type variable: the actual at the position of the
// first formal named like it (same symbol, same prefix flag); the variable
// itself when there is none. Anonymous variables are never replaced.
const eTypeExpression* doSubstitution(eTreeContext& ctx, List<const eTypeExpression*> actuals,
                                      List<const eTypeVariable*> formals, const eTypeVariable* variable);

}  // namespace zrk::compiler::eTools
