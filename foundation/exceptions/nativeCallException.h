// The error of a failed operating-system call: kind
// "exception::nativeCallException", the system's text for the code as
// "ErrorDescription" (when the caller has one), the call's name under
// "Function", the code in decimal under "Error code", then the caller's
// named values in order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <string_view>

#include "foundation/exception.h"

namespace zrk {

inline constexpr std::u16string_view nativeCallKind = u"exception::nativeCallException";

Exception nativeCallException(std::u16string_view callName, uint32_t errorCode, std::u16string_view errorDescription,
                              std::initializer_list<Exception::ExtraValue> extras = {},
                              std::source_location where = std::source_location::current());

}  // namespace zrk
