// The numeric domain of a numeric type descriptor record (kinds 7, 8 and 9):
// what the checked conversions and the range errors read of it.
#pragma once

#include "runtime/support/descriptors/typeDescriptor.h"
#include "runtime/support/numericConversion.h"

namespace ZRK::RunTime::descriptors {

// Kind, size, bounds and qualified name of the descriptor's domain; the name
// parts are views into the descriptor's texts. A kind that is not numeric
// reports the internal error "numericConvert"; the size is checked where a
// conversion uses it.
NumericDomain numericDomainOf(const typeDescriptor* descriptor);

}  // namespace ZRK::RunTime::descriptors
