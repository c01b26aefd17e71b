// Universal values (`any`) and the general conversion between types.
//
// A universal value (`anyTermValue`) is a heap record {type library of the
// value's type, value word} (for 8-byte numbers and other values passed by
// reference, the reference). `toAny` boxes a term, `any2Term` unboxes it
// into a wanted type, `generalConversion` converts a value from its own
// type into a target type. The conversions dispatch on the source
// descriptor's fromAny and generalConversion slots (conversionSlots.h).
//
// The raise flag: set, an unconvertible value raises run-time error 332
// "The value '%s' of type '%s' cannot be converted to type '%s'" (the
// value's text in its type, the source and target types' qualified names);
// clear, the conversion fails (false here; the exported forms of the x86
// build fail to the newest backtrack point).
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {

struct anyTermValue {
  const typeLibrary* type;
  descriptors::Term value;
};

// The flags of a numeric conversion's result.
namespace conversionResult {
// The target is wider than 4 bytes: the result goes into a new 8-byte
// cell (atomic, memory-profile context 3) whose address is stored.
inline constexpr uint32_t newCell = 1;
// The source value word is the address of an 8-byte value.
inline constexpr uint32_t sourceByReference = 2;
}  // namespace conversionResult

// A new universal value of the term made by the type's toAny; an `any`
// value itself is not boxed again. The record is scanned as a whole when
// the type's values are references and only in its first word otherwise
// (memory-profile context 3).
const anyTermValue* ZRK_STDCALL toAny(const typeLibrary* type, descriptors::Term value);

// The universal value's value converted into target, stored at out.
bool any2Term(const typeLibrary* target, const anyTermValue* value, descriptors::Word* out, bool raise);
// The same without raising: every error raised inside the conversion (a
// range error, say) becomes a failure.
bool tryAny2Term(const typeLibrary* target, const anyTermValue* value, descriptors::Word* out);
// value of type source converted into target, stored at out; flags are
// conversionResult bits.
bool generalConversion(const typeLibrary* target, const typeLibrary* source, descriptors::Term value, uint32_t flags,
                       bool raise, descriptors::Word* out);

// Raises 332 for the value of type source and the target type.
[[noreturn]] void conversionError(const typeLibrary* target, const typeLibrary* source, descriptors::Term value);
// A conversion that cannot be made: 332 with raise set, else false.
bool conversionFails(bool raise, const typeLibrary* target, const typeLibrary* source, descriptors::Term value);

#if defined(ZRK_X86)
// The exported forms compiled code calls (standard platform convention);
// a failure fails to the newest backtrack point with no C++ object alive.
// any2Term raises instead of failing.
void ZRK_STDCALL any2TermExport(const typeLibrary* target, const anyTermValue* value, descriptors::Word* out)
    asm("zrkRun_any2Term");
void ZRK_STDCALL tryAny2TermOrFail(const typeLibrary* target, const anyTermValue* value, descriptors::Word* out)
    asm("zrkRun_tryAny2Term");
// raise is the language's boolean (2 true).
void ZRK_STDCALL generalConversionOrFail(const typeLibrary* target, const typeLibrary* source, void* value,
                                         uint32_t flags, uintptr_t raise, descriptors::Word* out)
    asm("zrkRun_generalConversion");
#endif

}  // namespace ZRK::RunTime
