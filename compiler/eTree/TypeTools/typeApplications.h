// Applications of generic type names as a whole: every application of an
// interface domain expanded into the object type it stands for, the
// polymorphic types of a conversion (type variables, parameterised object
// types), two supports of one generic interface with different arguments,
// the guard of code paths without generics support, and the subtype test.
//
// Until the type algebra of type inference exists, the subtype test and
// the unification test of support conflicts are stand-ins: structural
// type equality (typeEquality.h), under their own names so that type
// inference replaces them in one place.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

// A new type with every interface application an object type; formal
// names dropped, nothing else unfolded. An arrow type gets a new fixed
// argument list (its current list read: a free one raises).
const eTypeExpression* _expandTypeApplications(eTreeContext& ctx, const eTypeExpression* type);
List<const eTypeExpression*> _expandTypeApplications_list(eTreeContext& ctx, List<const eTypeExpression*> types);
eTypeExpressionList* _expandTypeApplicationsList(eTreeContext& ctx, const eTypeExpressionList& list);
// objectType(S, arguments) when the name's domain is declared as one;
// else the application of the name to the arguments.
const eTypeExpression* _expandTypeApplications_typeApplication(eTreeContext& ctx, const eTypeName* name,
                                                               List<const eTypeExpression*> arguments);

bool isConversionWithPolymorphicType(eTreeContext& ctx, const eTypeExpression* a, const eTypeExpression* b);
bool isPolymorphicType_inConversion(eTreeContext& ctx, const eTypeExpression* type);
// An object type with arguments, through formal names, boxes, bound
// meta-variables and synonyms.
bool isParameterizedScopeApplication(eTreeContext& ctx, const eTypeExpression* type);
// Both object types (nothing looked through) of the same scope whose
// argument lists differ at a common position.
bool isSupportConflict(const eTypeExpression* a, const eTypeExpression* b);
bool isSupportConflict_argList(List<const eTypeExpression*> a, List<const eTypeExpression*> b);
// An empty list passes; arguments are the internal error "Type Arguments
// not expected/handled: %" at the scope's cursor.
void argumentsNotImplemented(eTreeContext& ctx, const eScope& scope, List<const eTypeExpression*> arguments);
// Stand-in until type inference's subtype test: structurally equal.
bool isSubtype(const eTypeExpression* sub, const eTypeExpression* super);

}  // namespace zrk::compiler::eTypeTools
