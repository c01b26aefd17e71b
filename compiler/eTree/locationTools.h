// Locations compared by what they denote, and their nesting depth.
#pragma once

#include <cstdint>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// The same alternative denoting the same place: anonymous locations by
// their occurrence object; ellipses and result locations always; named
// variables by symbol and shared variable (both set); functor components
// by index, functor declaration and base location; arguments by index.
bool isEqual_eLocation(const eLocation* a, const eLocation* b);
// 0, and one more per functor component on the way to the base.
uint32_t locationDepth(const eLocation* location);

}  // namespace zrk::compiler::eTools
