// The internal error of a descriptor operation that a class does not
// provide, and of a slot whose service is not built yet.
#pragma once

#include <cstdint>
#include <source_location>

#include "foundation/callingConvention.h"

namespace ZRK::RunTime::descriptors {

// Raises the internal error "%S(%d): Not overloaded virtual function '%S'
// for type '%s'" with the raising source file and line, the qualified
// operation name and the kind's name.
[[noreturn]] void notOverloaded(const char* operation, uint32_t kind,
                                std::source_location where = std::source_location::current());
// The same without a type, as functor descriptors raise it:
// "%S(%d): Not overloaded virtual function '%S'".
[[noreturn]] void notOverloadedFunctor(const char* operation,
                                       std::source_location where = std::source_location::current());

// Raise the not-overloaded error for a slot (by number) of the record's
// class, naming the operation ("ZRK::RunTime::typeDescriptor::toTextStream").
[[noreturn]] void unbuiltTypeSlot(const void* typeDescriptor, uint32_t slot);
[[noreturn]] void unbuiltFunctorSlot(uint32_t slot);

// The routines of the slots that are not built yet, one per slot so that
// the error names the operation.
template <uint32_t Slot>
void ZRK_STDCALL unbuiltTypeRoutine(const void* self) {
  unbuiltTypeSlot(self, Slot);
}
template <uint32_t Slot>
void ZRK_STDCALL unbuiltFunctorRoutine(const void*) {
  unbuiltFunctorSlot(Slot);
}

}  // namespace ZRK::RunTime::descriptors
