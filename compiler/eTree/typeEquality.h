// Type equality and the queries that look through a type's wrappers.
//
// Two types are equal when they name the same domain (a generic domain's
// applications compare their arguments), and otherwise by structure: a
// synonym's name equals the type it stands for, names of undeclared
// domains compare by symbol and qualification, inference variables by
// name and number, predicate types part by part. Integral, float and
// compound types are equal only through a name that denotes them.
//
// The wrappers: formallyNamedType(T, _), boxType(T), typeLibType(T) and a
// bound meta-variable stand for T or the bound type; each operation says
// which of them it looks through. Everything here is a pure test or
// look-up: nothing is allocated, reported or changed. The only raise is
// that of an argument-type list read while free, when two predicate
// types with equal modes and conventions are compared.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// The member declaration a type names: through formal names, boxes and
// bound meta-variables, the declaration of a typeName's or a
// typeApplication's name; null for every other type and for an undeclared
// name.
const eMemberDeclaration* _tryGetMemberDeclaration_eTypeExpression(const eTypeExpression* type);
const eMemberDeclaration* _tryGetMemberDeclaration_eTypeName(const eTypeName* name);

}  // namespace zrk::compiler::eTools

namespace zrk::compiler::eTypeTools {

// --- Equality ---
// Both name the same domain object: equal, unless both are applications
// (no wrapper looked through), whose arguments then decide. Otherwise one
// formal name is removed from each and the structure compared.
bool isEqual_eTypeExpression(const eTypeExpression* a, const eTypeExpression* b);
// The same length, and pairwise equal with one formal name removed.
bool isEqual_eTypeExpression_list(List<const eTypeExpression*> a, List<const eTypeExpression*> b);
// The structural comparison, the first applicable rule deciding: a name
// on either side against the other type; else the same alternative with
// equal parts.
bool isEqual_eTypeExpression_internal(const eTypeExpression* a, const eTypeExpression* b);
// The type is that name, or the name is a declared synonym of a type
// equal to it.
bool isEqual_eTypeNameAndType(const eTypeName* name, const eTypeExpression* type);
// The same symbol; declared: the same domain object; else both
// unqualified or qualified by scopes equal by name.
bool isEqual_eTypeName(const eTypeName* a, const eTypeName* b);
bool isEqual_eEllipsisType(const eEllipsisType* a, const eEllipsisType* b);
// Equal, or both string types.
bool equalTypesOrBothStrings(const eTypeExpression* a, const eTypeExpression* b);

// --- Definedness and accessors ---
// Not noTypeExpression, an unbound meta-variable, or a box of either.
bool isTypeDefined(const eTypeExpression* type);
// One formal name removed; any other type as it is.
const eTypeExpression* _deName_eTypeExpression(const eTypeExpression* type);
// Through formal names, boxes and bound meta-variables: the name of a
// typeName or typeApplication; null otherwise.
const eTypeName* _tryGetTypeName_eTypeExpression(const eTypeExpression* type);
// Through boxes and bound meta-variables (not formal names): the type
// variable; null otherwise.
const eTypeVariable* _tryGetTypeVariable(const eTypeExpression* type);
// The type is that variable: a named one by symbol and prefix flag; any
// anonymous variable matches an anonymous one.
bool isTypeVariableType(const eTypeExpression* type, const eTypeVariable* variable);
// Through formal names, boxes, type-library types and bound
// meta-variables: the arguments of a typeApplication or objectType; empty
// for every other type.
List<const eTypeExpression*> _extractTypeArguments(const eTypeExpression* type);
eTree::typeKind _getRuntimeTypeKind_eTypeAttributes(const eTypeAttributes* attributes);
// Through formal names, boxes, type-library types, bound meta-variables
// and type names (to the type of the name's base domain): a built-in
// type's attributes; null otherwise.
const eTypeAttributes* _tryGet_eTypeAttributes(const eTypeExpression* type);
// A built-in string type, looked up as _tryGet_eTypeAttributes.
bool is_StringType(const eTypeExpression* type);

// --- Look-through queries ---
// Every term is a type-library term whose arguments pass the same test.
bool isStaticallyKnown_TypeLibraryExpression_list(List<const eTerm*> terms);
// Through formal names, boxes and bound meta-variables: a type variable.
bool isIllegalTypeForCompoundFlow(const eTypeExpression* type);
// The arrowType expression a type stands for, through formal names, boxes,
// bound meta-variables and domain names (to the type of the name's base
// domain, its type variables not substituted); null when none.
const eTypeExpression* _tryGetArrowTypeFromType(const eTypeExpression* type);
const eTypeExpression* _tryGetArrowTypeFromType_eTypeName(const eTypeName* name);

}  // namespace zrk::compiler::eTypeTools
