// How the library reports errors and hands caught exceptions on.
//
// The library's own errors are zrk::Exception values whose kind names the
// raise point, class and operation ("inputRecordStream::readStringAsId"),
// and whose description is the error's text. Declared exceptions (a
// callback's failure, a failed dispatch) carry their declared kind instead.
//
// A continued exception is raised with std::throw_with_nested: the new
// exception holds the one it continues, reachable through
// std::rethrow_if_nested, so a caller sees the whole trace.
#pragma once

#include <exception>
#include <source_location>
#include <string_view>

#include "foundation/exception.h"

namespace zrk {

// A caught exception, kept so that it can be returned as an exception code
// and continued later by whoever receives it. The null value is code 0: no
// exception.
using traceId = std::exception_ptr;

namespace atlasError {

// Raises the library's error with raisePoint as its kind and text as its
// description.
[[noreturn]] void raise(std::u16string_view raisePoint, std::u16string_view text,
                        std::source_location where = std::source_location::current());

// Raises e as the continuation of cause, which must not be null.
[[noreturn]] void continueTrace(const traceId& cause, Exception e);

}  // namespace atlasError
}  // namespace zrk
