// What a type expression denotes once names, formal names, meta-variables
// and wrappers are seen through: its native type and base domain, whether
// it is a box, a number (with its numeric properties), a compound, a
// floating-point, integral, enumerated, built-in, object, predicate or
// literal type, and whether its values are held by value in their slot.
//
// Every operation is a pure query: nothing is allocated, reported or
// changed, and the first rule that applies decides. Each one names the
// wrappers it looks through (the sets differ on purpose). A look-up that
// follows domain names gives up after 64 of them: domains may name each
// other in a circle until semantic analysis reports it. An unbound
// meta-variable and noTypeExpression fail every test.
#pragma once

#include <optional>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

// --- Native types and base domains ---
// The type a domain stands for: its base domain's normalized type, else
// the type of the base domain's kind, else the domain's declared type.
const eTypeExpression* _getNativeType_domainInfo(eDomainInfo* domain);
const eTypeExpression* _internal_GetNativeType_Domain(eDomainInfo* base, const eTypeExpression* declared);
// The native type of a declared name's domain; null for an undeclared name.
const eTypeExpression* _tryGetType_eTypeName(const eTypeName* name);
// The base domain of the domain a type names (through formal names, boxes
// and bound meta-variables); an object type answers through its
// interface's own domain, which scopes do not record yet (null). Null when
// none.
eDomainInfo* _tryGetTypeBaseDomainInfo(const eTypeExpression* type);
// The same; none is the internal error "No domain declaration for type '%s'".
eDomainInfo* _getTypeBaseDomainInfo(eTreeContext& ctx, const eTypeExpression* type);
// The base domain is the built-in ellipsis domain "...".
bool is_EllipsisType(const eTypeExpression* type);

// --- Boxes, numbers, compounds ---
// The type inside the box a type is (through formal names, names to their
// native types, bound meta-variables); null when it is no box.
const eTypeExpression* _tryGetOriginalBoxedType(const eTypeExpression* type);
bool is_BoxedType(const eTypeExpression* type);

// The numeric properties and unification kind of the base domain of the
// domain a type names (a box shows its content's).
struct numericTypeProperties {
  const eDomainInfo::numericProperties* properties;
  basicTypes::unifyOperationKind unification;
  bool isIntegral() const { return std::holds_alternative<eDomainInfo::integralProperties>(*properties); }
  const eDomainInfo::integralProperties* integral() const {
    return std::get_if<eDomainInfo::integralProperties>(properties);
  }
  const eDomainInfo::floatProperties* floating() const { return std::get_if<eDomainInfo::floatProperties>(properties); }
};
std::optional<numericTypeProperties> tryGetNumericTypeProperties(const eTypeExpression* type);
// The same; not numeric is the internal error "Numeric type expected: %s".
numericTypeProperties getNumericTypeProperties(eTreeContext& ctx, const eTypeExpression* type);
bool is_NumericType(const eTypeExpression* type);

// The functor declarations of a compound type (through every wrapper and
// names, an application's name whatever its arguments); null for none and
// for a union domain's placeholder list.
std::optional<List<const eMemberDeclaration*>> _tryGetCompoundTypeFunctors(const eTypeExpression* type);
bool is_CompoundType(const eTypeExpression* type);

// The size of a floating-point type (through formal names, names and bound
// meta-variables; not boxes); none when it is no floating-point type.
std::optional<uint32_t> _tryGetFloatTypeSizeInBytes(const eTypeExpression* type);
bool is_FloatingPointType(const eTypeExpression* type);
// An integral type, named or written; any other alternative by its
// numeric properties (so a box of integer is integral).
bool is_IntegralType(const eTypeExpression* type);
// The base domain of the domain the type names is enumerated.
bool is_EnumericType(const eTypeExpression* type);

// --- Built-in kinds (the attributes' look-up is typeEquality's) ---
bool isBuiltinTypeOfKind(const eTypeExpression* type, eTree::typeKind kind);
bool is_SymbolType(const eTypeExpression* type);
bool is_String8Type(const eTypeExpression* type);
bool is_CharType(const eTypeExpression* type);
bool is_BinaryType(const eTypeExpression* type);
bool is_PointerType(const eTypeExpression* type);
bool is_HandleType(const eTypeExpression* type);
bool is_UniversalType(const eTypeExpression* type);
bool is_FactDbType(const eTypeExpression* type);

// --- Objects and predicates ---
// The scope of an object type: its synonym-free form, else through bound
// meta-variables and boxes; null when none.
const eScope* _tryGetScope_eTypeExpression(eTreeContext& ctx, const eTypeExpression* type);
// That scope when it is an interface; null for a class.
const eScope* _tryGetInterface_eTypeExpression(eTreeContext& ctx, const eTypeExpression* type);
// An arrow type, a bound meta-variable of one, or a type whose base
// domain's (normalized) type is one; a base domain whose type is the type
// itself fails instead of repeating.
bool is_ArrowType(const eTypeExpression* type);
// A floating-point type through formal names, boxes, bound meta-variables
// and names (to their domains' declared types).
bool isBoxRealOrRealType(const eTypeExpression* type);
// The name's declaration has the list domain "*" as its base domain.
bool is_ListTypeName(const eTypeName* name);
// The type (or the type in its box) is a name of the declaration.
bool isNamedType(const eTypeExpression* type, const eMemberDeclaration* declaration);
// Names of the built-in literal domains.
bool is_IntegerUnsignedLiteral(eTreeContext& ctx, const eTypeExpression* type);
bool is_IntegerUnsigned64Literal(eTreeContext& ctx, const eTypeExpression* type);
bool is_SymbolStringLiteral(eTreeContext& ctx, const eTypeExpression* type);
bool is_AnyIntegerUnsignedLiteral(eTreeContext& ctx, const eTypeExpression* type);

// --- Representation by value ---
// Values occupy their slot directly: numbers, characters, pointers,
// handles, enumerants, objects, predicate values in a foreign convention
// and inline data; the others are references to heap terms. A predicate
// type without a calling convention raises its internal error.
bool is_TypeRepresentedByValue(const eTypeExpression* type);
bool is_TypeRepresentedByValue_domainInfo(eDomainInfo* domain);
bool is_TypeRepresentedByValue_TypeAttributes(const eTypeAttributes* attributes);

}  // namespace zrk::compiler::eTypeTools
