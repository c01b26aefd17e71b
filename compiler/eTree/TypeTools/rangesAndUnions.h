// Range inclusion of numeric types (every value of one lies in the range
// of the other), the byte type in disguise, the size in bytes of numeric
// properties, and the component types of functorless unions.
//
// Only bounds take part in range inclusion, never bit sizes, digits or
// float sizes; an integral and a floating-point type never include each
// other. Union membership is by the identity of the union's domain
// information, never by name.
#pragma once

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

bool inRange_eTypeExpression(const eTypeExpression* inner, const eTypeExpression* outer);
bool inRange_byProperties(basicTypes::unifyOperationKind innerKind, const eDomainInfo::numericProperties& inner,
                          basicTypes::unifyOperationKind outerKind, const eDomainInfo::numericProperties& outer);
// An unsigned integral type of at most 8 bits whose range lies in the
// built-in byte type's.
bool isByteType(eTreeContext& ctx, const eTypeExpression* type);
// The byte size of the bit size (raising past 64 bits), or the float size.
uint32_t _numericTypeProperties2sizeInBytes(eTreeContext& ctx, const eDomainInfo::numericProperties& properties);
// The base domain of the first type belongs to the union the second
// denotes.
bool isComponentOfUnion(const eTypeExpression* component, const eTypeExpression* unionType);
// The functorless union a type denotes (an inline type: its element's);
// null when none.
eDomainInfo* _tryGetUnionDomainInfo_byType(const eTypeExpression* type);
// The union whose placeholder functor list this is (one functor of a
// functorless union domain); null otherwise.
eDomainInfo* _tryGetUnionDomainInfo_byDummyFunctorList(List<const eMemberDeclaration*> functors);

}  // namespace zrk::compiler::eTypeTools
