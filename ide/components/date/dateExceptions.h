// The exceptions of the date library: kinds of the class dt, each with its
// fixed description. A raise adds named values: "Year", "Month" and "Day"
// hold integers in decimal, "Arguments" the raise's arguments as text
// (empty when there are none). The raise position names the raising
// function, which for the guesses is the step that gave up.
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
inline constexpr ExceptionKind exception_illegal_offset{u"dt::exception_illegal_offset", u"Illegal offset"};
inline constexpr ExceptionKind exception_err_invalidPeriod{u"dt::exception_err_invalidPeriod",
                                                           u"The specified period is invalid (St > End)"};
inline constexpr ExceptionKind exception_illegal_source_string{u"dt::exception_illegal_source_string",
                                                               u"Illegal source string"};
inline constexpr ExceptionKind exception_illegal_formatcode{u"dt::exception_illegal_formatcode",
                                                            u"Illegal formatcode"};
inline constexpr ExceptionKind exception_contradictory_info{u"dt::exception_contradictory_info",
                                                            u"Contradictory information"};
inline constexpr ExceptionKind exception_err_dateOutsidePeriod{u"dt::exception_err_dateOutsidePeriod",
                                                               u"Date is outside the valid period"};

// The library's raises, out of the way of the code that calls them. Each
// raises an exception of the kind, its description first, at where:
// with "Arguments" empty,
[[noreturn, gnu::cold]] void raiseWithoutArguments(const ExceptionKind& kind,
                                                   std::source_location where = std::source_location::current());
// or with the named integer values in order,
[[noreturn, gnu::cold]] void raiseWithValues(const ExceptionKind& kind,
                                             std::initializer_list<std::pair<std::u16string_view, int32_t>> values,
                                             std::source_location where = std::source_location::current());
// or with one named text.
[[noreturn, gnu::cold]] void raiseWithText(const ExceptionKind& kind, std::u16string_view name, std::u16string_view text,
                                           std::source_location where = std::source_location::current());

// Whether the exception is of the kind.
inline bool isKind(const zrk::Exception& e, const ExceptionKind& kind) { return e.kind() == kind.kind; }

}  // namespace zrk::dt
