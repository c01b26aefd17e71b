// Effective types, synonym unfolding, type meta-variables, flow lists,
// byte sizes of bit sizes and the calling conventions that need boxing:
// the type queries every phase asks before it looks at a type.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/target.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// The type without formal names, bound meta-variables replaced by their
// types, a box kept around the effective inner type where boxing applies
// to it; every other type (an unbound meta-variable too) as it is. Inner
// types of other alternatives are not visited.
const eTypeExpression* getEffectiveType(eTreeContext& ctx, const eTypeExpression* type);

// The type with its outermost synonym names unfolded, repeatedly: through
// formal names and bound meta-variables, a box re-made around the
// unfolded inner type; every other type as it is.
const eTypeExpression* unfoldSynonymType(eTreeContext& ctx, const eTypeExpression* type);

// The defining type of the synonym domain the name is declared as, its type
// parameters replaced by the arguments; null when the name is no synonym
// (or its domain is erroneous).
const eTypeExpression* tryUnfoldSynonymTypeName(eTreeContext& ctx, const eTypeName* name,
                                                List<const eTypeExpression*> arguments);

// A new, unbound type meta-variable with the name, numbered by the run's
// counter (1 for the first of each source file); raises the run time's
// integral overflow past 4294967295.
struct metaVariable {
  eTypeMetaVariableInfo* info;
  const eTypeExpression* type;
};
metaVariable mk_eTypeMetaVariable(eTreeContext& ctx, std::u16string_view name);

// The type of a constant declared without one: a new meta-variable "CT".
const eTypeExpression* mk_DefaultConstantType(eTreeContext& ctx);
// Succeeds for a meta-variable named "CT" itself (bound or not; the name
// compared as text, the type not made effective first).
bool isDefaultConstantType(const eTypeExpression* type);

// One flow per argument: the flows of a flow pattern, or for allIn(C) a new
// input flow at C per argument type; empty (fails) for anyflow.
std::optional<List<const eFlow*>> tryGetFlow_list(eTreeContext& ctx, List<const eTypeExpression*> argumentTypes,
                                                  const eFlowPattern* pattern);
// As tryGetFlow_list; anyflow raises "%s: Unexpected flowpattern '%'".
List<const eFlow*> getFlow_list(eTreeContext& ctx, List<const eTypeExpression*> argumentTypes,
                                const eFlowPattern* pattern);

// Bytes in memory of a value of the bit size: up to 8 bits 1, 16 2, 32 4,
// 64 8; more raises "%s: Unsupported bits_size attribute '%u'".
uint32_t bitSizes_2_ByteSizeInMemory(eTreeContext& ctx, basicTypes::bitSizeType bits);

// Succeeds for the language's own convention only.
bool isCallingConventionRequireBoxing(CallingConvention convention);

}  // namespace zrk::compiler::eTools
