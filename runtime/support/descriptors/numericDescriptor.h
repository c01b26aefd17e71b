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

// The value of a term of the numeric descriptor's domain: integers of 1 to
// 4 bytes from the term word narrowed to their size, 8-byte numbers
// through the term's address, a 32-bit real from its bits. A size the
// kind does not have raises 339.
struct NumericValue {
  NumericKind kind;
  int64_t signedValue;     // signed integers
  uint64_t unsignedValue;  // unsigned integers; signed ones as their 64-bit pattern
  double realValue;        // reals, widened
  unsigned size;
};
NumericValue numericValueOf(const typeDescriptor* descriptor, Term value);

// A term of the numeric descriptor's domain for a value read from outside
// (the readers): integers as their 64-bit pattern (sign-extended for
// signed kinds), reals as doubles. The value must lie within the domain's
// bounds (a NaN never does), else error 302 with raise set and false
// without. The term is the value word up to 4 bytes (a real32 its bits),
// else a new atomic 8-byte cell.
bool integerTermOf(const typeDescriptor* descriptor, uint64_t pattern, bool raise, Term* out);
bool realTermOf(const typeDescriptor* descriptor, double value, bool raise, Term* out);

}  // namespace ZRK::RunTime::descriptors
