// The variable-argument block (`rEllipsisArguments`) that compiled code
// builds for a call with "...": a pointer to a type list, then one value
// word per argument. The type list is {header word 2n + 2, count n, n type
// libraries}. Argument i is (type list entry i, value word i); a value is
// passed as a term is (numbers of more than 4 bytes through an address).
//
// The conversion between such a block and a list of universal values, as
// compiled code calls it, and the C++ access to the arguments.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/callingConvention.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {

struct rEllipsisArguments;

uint32_t ellipsisCount(const rEllipsisArguments* arguments);
const typeLibrary* ellipsisType(const rEllipsisArguments* arguments, uint32_t i);
descriptors::Term ellipsisValue(const rEllipsisArguments* arguments, uint32_t i);

// A new block of count arguments, all null (type list and block on the
// collected heap, memory-profile context 50); fill it with setEllipsisArgument.
rEllipsisArguments* newEllipsisArguments(uint32_t count);
void setEllipsisArgument(rEllipsisArguments* arguments, uint32_t i, const typeLibrary* type, descriptors::Term value);

// A list of universal values, one per argument in order (each made by the
// type's toAny; list cells from the kernel's list allocation); the empty
// list for no arguments.
const ZRK::Kernel::ListCell* ZRK_STDCALL fromEllipsis(const rEllipsisArguments* arguments);
// A new block holding each list element's type library and value.
const rEllipsisArguments* ZRK_STDCALL toEllipsis(const ZRK::Kernel::ListCell* values);

}  // namespace ZRK::RunTime
