// The type parameters of the enclosing generic scope that a type mentions,
// directly or through domains, synonyms, scope qualifications and
// predicate types. Only named type variables flagged as scope parameters
// count. The walk starts searching the type arguments of scope
// qualifications and stops doing so inside a synonym's definition.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

bool typeDependsFromGenericClassParameter(eTreeContext& ctx, const eTypeExpression* type);
// In order of discovery, each variable once (variables are the same by
// symbol).
List<const eTypeVariable*> _extractGenericClassParameterFromType(eTreeContext& ctx, const eTypeExpression* type);

}  // namespace zrk::compiler::eTypeTools
