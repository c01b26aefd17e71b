// The exceptions of the date library: kinds of the class dt, each with its
// fixed description. A raise adds named values: "Year", "Month" and "Day"
// hold integers in decimal, "Arguments" the raise's arguments as text
// (empty when there are none).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/exception.h"

namespace zrk::dt {

struct ExceptionKind {
  std::u16string_view kind;
  std::u16string_view description;
};

inline constexpr ExceptionKind exception_illegal_month_day{u"dt::exception_illegal_month_day", u"Illegal month or day"};
inline constexpr ExceptionKind exception_illegal_week{u"dt::exception_illegal_week", u"Illegal week"};

// The library's raises, out of the way of the code that calls them. Each
// raises an exception of the kind, its description first, at where:
// with "Arguments" empty,
[[noreturn, gnu::cold]] void raiseWithoutArguments(const ExceptionKind& kind,
                                                   std::source_location where = std::source_location::current());
// or with the named integer values in order.
[[noreturn, gnu::cold]] void raiseWithValues(const ExceptionKind& kind,
                                             std::initializer_list<std::pair<std::u16string_view, int32_t>> values,
                                             std::source_location where = std::source_location::current());

}  // namespace zrk::dt
