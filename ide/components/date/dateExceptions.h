// The exceptions of the date library: kinds of the class dt, each with its
// fixed description. A raise adds named values: "Year", "Month", "Day" and
// "Date" hold integers in decimal, "Arguments" the raise's arguments as
// text (empty when there are none).
#pragma once

#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "foundation/exception.h"

namespace zrk::dt {

struct ExceptionKind {
  std::u16string_view kind;
  std::u16string_view description;
};

inline constexpr ExceptionKind exception_illegal_month_day{u"dt::exception_illegal_month_day", u"Illegal month or day"};
inline constexpr ExceptionKind exception_illegal_week{u"dt::exception_illegal_week", u"Illegal week"};

// A new exception of that kind, its description first, with where as its
// raise point.
zrk::Exception exceptionOf(const ExceptionKind& kind, std::source_location where = std::source_location::current());

// An integer as a named value or a formatted number writes it: decimal,
// with "-" before a negative one.
std::u16string decimal(int64_t value);

}  // namespace zrk::dt
