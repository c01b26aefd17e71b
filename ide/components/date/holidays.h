// Holiday rules, Easter, and the process-wide holiday register.
//
// A dateDescription is a rule that names one day in any given year. Weekday
// K in the rules counts modulo 7 from Sunday: 0 (and 7) is Sunday, 1
// Monday, up to 6, Saturday; the first day of the week plays no part.
// A rule that names a day the year does not have raises
// exception_illegal_month_day when it is evaluated, not when it is made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "ide/components/date/dateTypes.h"

namespace zrk::dt {

struct dateDescription;

// That day of that month.
struct dt_absolut {
  int32_t day;
  int32_t month;
};

// The day of the inner rule plus a number of days (any sign).
struct dt_relative {
  dt_relative(dateDescription inner, int32_t days);
  std::shared_ptr<const dateDescription> description;
  int32_t days;
};

// The last day with weekday K on or before the day of the inner rule.
struct dt_kday_on_or_before {
  dt_kday_on_or_before(dateDescription inner, int32_t weekday);
  std::shared_ptr<const dateDescription> description;
  int32_t weekday;
};

// The N-th day with weekday K in the month: N > 0 counts from its start,
// N < 0 from its end (-1 the last). The day is not checked to lie in the
// month: a fifth weekday it lacks lies in the next one. N = 0 names no day
// and raises exception_illegal_month_day with "Arguments" empty.
struct dt_nth_kday {
  int32_t position;
  int32_t weekday;
  int32_t month;
};

// Easter Sunday of the Gregorian church calendar.
struct dt_easter {};

struct dateDescription {
  using alternatives = std::variant<dt_absolut, dt_relative, dt_kday_on_or_before, dt_nth_kday, dt_easter>;

  template <typename Alternative>
    requires std::is_constructible_v<alternatives, Alternative&&>
  dateDescription(Alternative&& alternative) : rule(std::forward<Alternative>(alternative)) {}

  alternatives rule;
};

inline dt_relative::dt_relative(dateDescription inner, int32_t days)
    : description(std::make_shared<const dateDescription>(std::move(inner))), days(days) {}

inline dt_kday_on_or_before::dt_kday_on_or_before(dateDescription inner, int32_t weekday)
    : description(std::make_shared<const dateDescription>(std::move(inner))), weekday(weekday) {}

// The described day in that year; inner rules are evaluated in the same
// year, and the result may lie in another one.
dateOffset _dateInYear(int32_t year, const dateDescription& rule);

// day - ((day - K) mod 7): day numbers that are multiples of 7 are Sundays.
dateOffset _dt_kDayOnOrBefore(dateOffset day, int32_t weekday);
// Month 0 is December of the year before; a month above 12 or below 0
// raises from the days-before-month table with "Month" = month + 1.
dateOffset _dt_LastDayOfMonth(int32_t year, int32_t month);
dateOffset _dt_NthKday(int32_t position, int32_t weekday, int32_t month, int32_t year);
// The epact shifted for the computus: S + 1 when S = 0, or S = 1 and
// year mod 19 > 10; otherwise S.
int32_t _dt_adjustedEpact(int32_t year, int32_t shiftedEpact);
// Easter Sunday by the epact form of the Gregorian computus: from 1583 on
// between 22 March and 25 April; earlier years by the same formulas.
dateOffset _dateOfEaster(int32_t year);

// Appends a holiday to the register; the rule is neither evaluated nor
// checked, and the texts are kept as given.
void addHoliday(std::u16string_view first, std::u16string_view second, dateDescription rule);

// Called for each registered holiday in registration order with its texts
// and its day in the year; returns false to stop the walk. A holiday's day
// is computed only when its turn comes; a rule that raises ends the walk
// with its exception.
using holidayVisitor = std::function<bool(std::u16string_view first, std::u16string_view second, dateOffset day)>;
void holiday_nd(int32_t year, const holidayVisitor& each);

// The texts of the first registered holiday that falls on day, every rule
// evaluated in the calendar year of day; none when no holiday does.
std::optional<std::pair<std::u16string, std::u16string>> isHoliday(dateOffset day);

}  // namespace zrk::dt
