// What the attributes and the declaration information ask of a member's
// type: its best-known type, the parts of a predicate type, where a
// declared argument sits in a normalized argument list, and which calling
// conventions are foreign.
#pragma once

#include <cstdint>
#include <optional>

#include "compiler/compiler/target.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// The member's normalized type when set, else its type.
const eTypeExpression* getMemberNormalizedType(const eMemberDeclaration* member);
// The position from 1 of a declared argument in a normalized call of the
// predicate type: one further when a program-point argument goes in
// front, further by the arguments normalization added. Other types: the
// number unchanged.
uint32_t getActualArgumentNumber(uint32_t argumentNumber, const eTypeExpression* type);
// cc_c, cc_stdcall, cc_fastcall and cc_thiscall.
bool isForeignLanguage(CallingConvention convention);
// 1, 2, 4 and 8 bytes.
bool isStructureByValueX64(uint32_t size);

}  // namespace zrk::compiler::eTools
