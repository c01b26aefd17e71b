// Whether a term is constant data: a value fully known at compile time
// that can be laid out once as read-only data instead of being built at
// run time (static fact initialisation, read-only data of the code schemas,
// removal of superfluous variables, constant expressions). Beside it the
// tests on constants that a compile-time conversion changed, and the
// constants that name a fact database. Every test fails quietly.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/TypeTools/typeClassification.h"

namespace zrk::compiler {
class eTermInfo;
class eTypeNameInfo;
}  // namespace zrk::compiler

namespace zrk::compiler::eTools {

// Literals (a string unless its type is symbol, a binary of constant
// elements, a class predicate without receiver), type-expression terms of
// every domain but an object fact database, functor applications (and
// toAny) of constant arguments, named constants whose value is constant
// data, class predicates, functors and domains by name, boxes of constant
// data, unchecked conversions of integral literals to non-float, unboxed
// types, erroneous values and references to constant data that are no
// local subroutines. A predicate literal whose selector has no resolved
// member raises the internal error "MemberDeclaration hasn't been set".
bool isConstantData_eTerm(eTreeContext& ctx, const eTerm* term);
// Every element in element position: a named constant there (by its
// resolved member only) counts by its type, which must not be one
// represented by value; the empty list succeeds.
bool isConstantData_eTerm_list(eTreeContext& ctx, List<const eTerm*> terms);
// The term's context type, else its type, else the explicitly declared
// type of the constant it replaced is the symbol type.
bool isSymbolByType(const eTermInfo& info);

// The type-name information of the database a constant names (its value
// an unqualified type name); null (fails) for any other member.
eTypeNameInfo* isFactDbConstant(const eMemberDeclaration* member);
// The constant of type _builtIn::factdb whose value is the database's
// unqualified name, used and internal, added to the scope with its checks.
const eMemberDeclaration* createNamedFactDatabaseConstant(eTreeContext& ctx, const syntax::cursor& at, Symbol name,
                                                          std::u16string_view originalName, eScopeSupport& scope);

// The type of an unchecked compile-time conversion of the term's value;
// null (fails) otherwise.
const eTypeExpression* isUncheckedConvertedValue(const eTermInfo& info);
// A floating-point constant converted at compile time to a 32-bit float,
// both types 32-bit floats.
bool isCalculatedConversion2real32(const eTypeExpression* first, const eTypeExpression* second, const eTerm* term);
// The numeric properties of the type an integral or float constant was
// converted to at compile time; none (fails) otherwise.
std::optional<eTypeTools::numericTypeProperties> isCalculatedNumericConversion(const eTerm* term);
// The run-time value of the enumerant a name (or an application of it to
// no arguments) denotes; none (fails) otherwise.
std::optional<eFunctorInfo::functorValue> tryGetEnumericOrEnumerantTermValue(const eTerm* term);

}  // namespace zrk::compiler::eTools
