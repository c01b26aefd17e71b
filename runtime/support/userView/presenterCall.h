// Calling a presenter for the user-view service: the request's value (and
// its further argument words) passed in the request's calling convention,
// to a code address or to a method of the value's method table. x86 build
// only: presenters are compiled code of the debuggee.
#pragma once

#include <string>

#include "runtime/support/userView/userViewRequest.h"

namespace ZRK::RunTime {

inline constexpr std::u16string_view presenterExceptionAnswer = u"CustomOutput: exception in debug writer predicate";
inline constexpr std::u16string_view unsupportedConventionAnswer =
    u"CustomOutput: unsupported calling convention for debug writer predicate";
inline constexpr std::u16string_view notVirtualThisCallAnswer = u"ERROR!!! Not virtual this call";
// Further argument words beyond this many make the request's answer the
// exception text (a type library has a handful).
inline constexpr size_t maximalPresenterArguments = 256;

// The text the presenter returns (a null text is empty; at most
// maximalUserViewAnswer characters of it are read), or one of the
// answers above: any error, fault or failure inside the call (reading the
// argument array included) gives presenterExceptionAnswer.
std::u16string presentUserView(const UserViewRequest& request);

}  // namespace ZRK::RunTime
