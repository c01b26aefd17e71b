// Completing the parts a text gave into one calendar date and one time of
// day: what is missing comes from today (the library clock) and from the
// valid period; candidate days are tried in a fixed order and the first
// that agrees with every part given is taken. Redundant parts (week,
// weekday, week-based year) must agree with the date chosen.
//
// Raises (kinds of dt, each with its raise position):
//   exception_contradictory_info     parts that make no date, or time parts
//                                    that do not fit together
//   exception_err_dateOutsidePeriod  a date that exists only outside the
//                                    valid period
//   exception_illegal_month_day      day 0 or above 31 with a year alone, a
//                                    month outside 1 to 12
//   exception_illegal_week           a week the week-based year lacks
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "foundation/exception.h"
#include "ide/components/date/dateExceptions.h"
#include "ide/components/date/dateTypes.h"

namespace zrk::dt {

using part = std::optional<int32_t>;

// The date parts a format read; absent where it had no code. Values are as
// read: no range tests.
struct DateParts {
  part year;       // four digits, two-digit years already widened
  part weekYear;   // the week-based year
  part month;
  part day;
  part week;
  part dayOfWeek;  // 1 = Monday to 7 = Sunday
};

struct TimeParts {
  part hour;    // 24-hour clock
  part hour12;  // 12-hour clock
  part marker;  // 1 for the first marker (before noon), 2 for the second
  part minute;
};

// The days from start to end inclusive. Both absent: no restriction; one
// absent: no day lies in it.
struct ValidPeriod {
  std::optional<dateOffset> start;
  std::optional<dateOffset> end;

  bool unrestricted() const { return !start && !end; }
  bool bounded() const { return start && end; }
};

struct CalendarDate {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;

  bool operator==(const CalendarDate&) const = default;
};

// A two-digit year widened by the pivot P: v >= P is 1900 + v, else 2000 + v.
int32_t dt_get_full_year(int32_t twoDigitYear);

// (hour, minute) of the time parts.
TimeFields guessTime(const TimeParts& parts);

// The date of the parts within the period. Without a period: the rule
// table's result. With one: the rule table under the period, where
// "Contradictory information" counts as no date; failing that, a date the
// parts give without the period raises exception_err_dateOutsidePeriod
// with "Arguments" empty.
CalendarDate guessDate(const DateParts& parts, const ValidPeriod& period);

// The rule table: a date, or the exception of the first rule that raises.
CalendarDate ldt_guessDate2(const DateParts& parts, const ValidPeriod& period);

// Passes when the period holds the day; otherwise raises
// exception_err_dateOutsidePeriod with "Date" (the day number).
void ldt_dateCheckValid(dateOffset day, const ValidPeriod& period);

// True when the part is absent or equals the value.
inline bool dt_check_eq(part p, int32_t value) { return !p || *p == value; }
// Passes in the same cases; otherwise raises exception_contradictory_info
// with "X" (the part) and "Y" (the value).
void dt_check_eq_proc(part p, int32_t value);

// Nothing when the exception is of one of the kinds (the attempt that raised
// counts as giving no result); any other exception is raised on unchanged.
void ldt_errorHandle_dt(const zrk::Exception& caught, std::initializer_list<ExceptionKind> passOver);

// 1 for a leap year, else 0.
int32_t _leapDays(int32_t year);

}  // namespace zrk::dt
