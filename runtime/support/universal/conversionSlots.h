// The universal-value and conversion slots of the descriptor classes:
// toAny (31), fromAny (34) and generalConversion (35), the last by source
// kind. The routines are called on the source descriptor.
#pragma once

#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime::universal {

using descriptors::Term;
using descriptors::Word;

// toAny: a new record {type, value}; `any` values are returned as they are.
const anyTermValue* ZRK_STDCALL boxed(const typeDescriptor* self, const typeLibrary* type, Term value);
const anyTermValue* ZRK_STDCALL unboxed(const typeDescriptor* self, const typeLibrary* type, Term value);

// fromAny: to a target that is not `any` by the source's
// generalConversion; to `any` the contained value when the source is itself
// `any`, else the universal value itself.
bool ZRK_STDCALL fromAny(const typeDescriptor* self, const typeLibrary* target, const anyTermValue* value, Word* out,
                         bool raise);
// Numeric sources: to a numeric target by generalConversion with the
// result flags of the two sizes; to `any` the universal value itself.
bool ZRK_STDCALL numericFromAny(const typeDescriptor* self, const typeLibrary* target, const anyTermValue* value,
                                Word* out, bool raise);

#define ZRK_CONVERSION(name)                                                                                       \
  bool ZRK_STDCALL name(const typeDescriptor* self, const typeLibrary* target, const typeLibrary* source, Term value, \
                        bool raise, Word* out, uint32_t flags)

// Strings: to string and pointer as they are; to symbol interned.
ZRK_CONVERSION(stringConversion);
// Symbols: to string, symbol and pointer.
ZRK_CONVERSION(symbolConversion);
// 8-bit strings: to string8 and pointer.
ZRK_CONVERSION(string8Conversion);
// Binaries: to binaries of either atomicity and pointer.
ZRK_CONVERSION(binaryConversion);
// Characters, `any`, handles, pointers: only to their own kind.
ZRK_CONVERSION(sameKindConversion);
// Objects: to pointer; to an interface by object conversion.
ZRK_CONVERSION(objectConversion);
// Compound-like kinds (compound, packed, enumerations, structures, inline,
// fact databases and their references): to the same type library, or to a
// union that lists the source structure as an alternative.
ZRK_CONVERSION(sameTypeConversion);
// Unions: to the same type library or to one of the alternatives.
ZRK_CONVERSION(unionConversion);
// Predicate values: to a predicate type of the same kind with equal
// details but for the type-parameter count.
ZRK_CONVERSION(predicateConversion);
// Integers: to every numeric type; reals: to real types; through the
// universal numeric conversions.
ZRK_CONVERSION(integerConversion);
ZRK_CONVERSION(realConversion);

#undef ZRK_CONVERSION

}  // namespace ZRK::RunTime::universal
