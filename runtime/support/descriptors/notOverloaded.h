// The internal error of a descriptor operation that a class does not
// provide.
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

}  // namespace ZRK::RunTime::descriptors
