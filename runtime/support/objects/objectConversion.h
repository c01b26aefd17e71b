// Conversion of an object reference to the view of another interface, and
// the test that tells references to objects of the language from others.
#pragma once

#include <optional>

#include "foundation/callingConvention.h"
#include "runtime/support/objects/objectViews.h"

namespace ZRK::RunTime {

// True when the reference is no usable object of the language: its view's
// descriptor or the class scope descriptor that one names cannot be read,
// lies in the first 64 KiB (which no process maps), or the class's word 0 is
// not the scope-descriptor method table.
bool isForeignObject(const RObject* reference);

// The view entry of the object for the interface, matched by canonical
// descriptor (an interface not yet made canonical stands for itself); null
// when the object does not support it.
const void* findViewEntry(const RObject* reference, const scopeDescriptor* interface);

// The reference to the object's view of target: null for null; otherwise
// the view's address. A foreign reference, or an object without that view,
// raises 306 "Invalid object conversion from '%s': unsupported interface
// '%s'" (the class's name, "<unknown>" for a foreign reference, and the
// target's, each up to its last "{") with raise set, and fails (empty
// result) with it clear.
std::optional<const RObject*> objectConversion(const scopeDescriptor* target, const RObject* reference, bool raise);
// The same, except that null and foreign references come back unchanged.
std::optional<const RObject*> firstBranchObjectConversion(const scopeDescriptor* target, const RObject* reference,
                                                          bool raise);
// objectConversion raising.
const RObject* convertOrRaise(const scopeDescriptor* target, const RObject* reference);

#if defined(ZRK_X86)
// The exported forms compiled code calls: a failure fails to the newest
// backtrack point (no C++ object is alive then).
const RObject* ZRK_STDCALL objectConversionOrFail(const scopeDescriptor* target, const RObject* reference, int raise)
    asm("zrkRun_objectConversion");
const RObject* ZRK_STDCALL firstBranchObjectConversionOrFail(const scopeDescriptor* target, const RObject* reference,
                                                             int raise) asm("zrkRun_firstBranchObjectConversion");
#endif

}  // namespace ZRK::RunTime
