// The coarse kind of a type (a signed 32-bit integer, a wide string, an
// object ...), the basic types of the built-in class with their kinds in
// both directions, and the subtype relation between kinds, which knows the
// literal kinds and the target-dependent native integers.
//
// Only named domains get numeric kinds: a formal name is not looked
// through, and an integral type written in place is otherKind. Kind
// subtyping is the table of immediate supertypes and nothing more (it is
// not transitive).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

enum class typeKind : uint8_t {
  charKind,
  integerUnsignedKind,
  integerKind,
  unsignedKind,
  integerUnsigned64Kind,
  integer64Kind,
  unsigned64Kind,
  realKind,
  real32Kind,
  stringKind,
  string8Kind,
  symbolKind,
  binaryKind,
  binaryNonAtomicKind,
  pointerKind,
  handleKind,
  objectKind,
  otherKind,
  integerNativeKind,
  unsignedNativeKind
};

// The kind of any type; unresolved forms are otherKind.
typeKind _getTypeKind(eTreeContext& ctx, const eTypeExpression* type);
// The kind of a declared name's type.
typeKind _getTypeKind_typeNameInfo(eTreeContext& ctx, const eTypeNameInfo& name);
// The kind of a numeric domain; a unification kind that is no number, or
// properties of the other alternative, is the internal error "Unexpected
// kind % or properties %".
typeKind _getTypeKind_unifyKindAndProperties(eTreeContext& ctx, basicTypes::unifyOperationKind unification,
                                             const eDomainInfo::numericProperties& properties);
// realKind for 8 bytes, real32Kind for any other size.
typeKind _getFloatTypeKind_bySize(uint32_t size);
// The kind of (a name of) a basic type, through formal names and boxes.
std::optional<typeKind> _isBasicType(eTreeContext& ctx, const eTypeExpression* type);
// The kind of a name of a basic type ("$symbolStringLiteral" is
// symbolKind); none for any other name.
std::optional<typeKind> _tryGetBasicTypeKind_typeNameInfo(eTreeContext& ctx, const eTypeNameInfo& name);
// The basic type declaration of a kind; null for objectKind and otherKind.
const eMemberDeclaration* _tryGetBasicType(eTreeContext& ctx, typeKind kind);

// The kinds are equal, or the table lists the second above the first on
// the context's target.
bool isSubtype_kind(eTreeContext& ctx, typeKind sub, typeKind super);
// The immediate supertype kinds of a kind on the context's target, in the
// table's order, one by one.
void subtype_table(eTreeContext& ctx, typeKind sub, const std::function<void(typeKind)>& produce);

// The kinds a literal of each built-in literal type may take.
bool isIntegerUnsignedLiteral_superKind(typeKind kind);
bool isIntegerUnsigned64Literal_superKind(eTreeContext& ctx, typeKind kind);
bool isSymbolStringLiteral_superKind(typeKind kind);

}  // namespace zrk::compiler::eTypeTools
