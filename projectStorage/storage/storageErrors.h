// The errors the storage library raises: three of the run time's numbered
// errors, and the foundation library's internal exception.
//
// The run time's errors reach callers as ZRK::Kernel::RunTimeErrorException
// in every build, thrown as C++ exceptions: the library's callers are C++,
// and its frames own memory, locks and open files that the 32-bit build's
// trap dispatch would leave without their destructors.
#pragma once

#include <string>
#include <string_view>

#include "foundation/exception.h"

namespace storage {

// 306 "Invalid object conversion from '%s': unsupported interface '%s'".
[[noreturn]] void raiseInvalidObjectConversion(std::u16string_view className, std::u16string_view interfaceName);
// 333 "The term '%s' cannot be matched with the term '%s'", with the two
// strings as quoted literals.
[[noreturn]] void raiseTermsCannotBeMatched(std::u16string_view first, std::u16string_view second);
// 302 for a 32-bit unsigned number that the signed integer domain cannot
// hold.
[[noreturn]] void raiseIntegerRange(uint32_t value);

// The foundation library's internal exception: kind "exception::internal",
// description "Internal run-time exception occurred", the message as the
// extra value "Arguments".
zrk::Exception internalException(std::u16string_view message);

}  // namespace storage
