// The library's own forms of the calendar rules, shared by its operations
// and inlined into them: the hot conversions compute each quantity once
// (the year and the days before it together; the leap rule once per date),
// and the weekday and week forms take the first day of the week as an
// argument, read once by the public operation, so that one call sees one
// value throughout.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "ide/components/date/checkedArithmetic.h"
#include "ide/components/date/dateTypes.h"

namespace zrk::dt::rules {

// Days before each month of a common year; entry 13 ends the year.
inline constexpr std::array<int32_t, 13> daysBeforeMonth{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Divisible by 4 and not by 100, or by 400 (by 100 and by 16). A remainder
// of 0 means the same for truncated and floor division.
inline bool leapYear(int32_t year) { return (year & 3) == 0 && (year % 100 != 0 || (year & 15) == 0); }

// (Y - 1) div 400 - (Y - 1) div 100 + (Y - 1) div 4, with floor division:
// an arithmetic shift divides by 4 so, and x div 400 is (x div 100) div 4.
inline int32_t leapYearsBefore(int32_t year) {
  int32_t before = checked::sub(year, 1);
  int32_t hundreds = checked::div(before, 100);
  return (hundreds >> 2) - hundreds + (before >> 2);
}

// The day number of 31 December of the year before.
inline dateOffset passedDays(int32_t year) {
  return checked::asDateOffset(checked::add(checked::mul(checked::sub(year, 1), 365), leapYearsBefore(year)));
}

struct YearOfDay {
  int32_t year;
  dateOffset passed;  // passedDays(year)
};

// The year whose days hold day. An estimate from the mean Gregorian year
// of 365.2425 days, truncated toward zero, lies at most two years below it;
// for days before year 0 it can lie one above, which the last candidate
// covers (for every day whose arithmetic fits in 32 bits). The estimate is
// taken in integers, day × 10000 / 3652425, which truncates to the same
// quotient as the real division for every 32-bit day and costs less. Only
// the highest candidate's days are computed by the formula; each lower one
// steps back a year from the one above, which gives the same value and
// overflows exactly where the formula would.
inline YearOfDay yearOf(dateOffset day) {
  auto estimate = static_cast<int32_t>(int64_t{day} * 10000 / 3652425);
  int32_t year = checked::add(estimate, 2);
  dateOffset passed = passedDays(year);
  for (int32_t lower = 0; lower < 3 && day <= passed; ++lower) {
    year = checked::sub(year, 1);
    passed = checked::asDateOffset(checked::sub(checked::sub(passed, 365), leapYear(year) ? 1 : 0));
  }
  return {year, passed};
}

inline int32_t absoluteWeekday(dateOffset day) { return checked::mod(checked::sub(day, 1), 7) + 1; }

inline int32_t relativeWeekday(int32_t absoluteWeekday, int32_t firstDay) {
  return checked::mod(checked::sub(checked::add(absoluteWeekday, 7), firstDay), 7) + 1;
}

// The relative weekday of a day whose year is known, so that it lies well
// inside the range: ((day - 1) mod 7) + 1 read from firstDay, in one step.
inline int32_t weekdayOf(dateOffset day, int32_t firstDay) { return checked::mod(checked::sub(day, firstDay), 7) + 1; }

// The week number of day in year, given its day in the year and the
// relative weekday of that year's 1 January; any values.
int32_t weekOf(dateOffset day, int32_t year, int32_t dayInYear, int32_t weekdayOfFirstJanuary, int32_t firstDay);

// The week number and relative weekday of a day dayInYear (1 to 366) days
// after the last day (passed) of the year before; the days away from the
// year's ends take the short way.
struct WeekAndWeekday {
  int32_t week;
  int32_t weekday;
};

inline WeekAndWeekday weekAndWeekday(dateOffset day, YearOfDay year, int32_t dayInYear, int32_t firstDay) {
  int32_t weekdayOfFirstJanuary = weekdayOf(checked::add(year.passed, 1), firstDay);
  // Days since the start of the week that holds 1 January.
  int32_t sinceWeekStart = dayInYear + weekdayOfFirstJanuary - 2;
  int32_t weeks = sinceWeekStart / 7;
  int32_t weekday = sinceWeekStart % 7 + 1;
  if (dayInYear < 363) {
    if (weekdayOfFirstJanuary < 5) return {weeks + 1, weekday};
    if (weekdayOfFirstJanuary + dayInYear > 8) return {weeks, weekday};
  }
  return {weekOf(day, year.year, dayInYear, weekdayOfFirstJanuary, firstDay), weekday};
}

int32_t weekNumber(dateOffset day, int32_t firstDay);
WeekAndYear weekAndYear(dateOffset day, int32_t firstDay);
DateFields dateFields(dateOffset day, int32_t firstDay);

// The setting dateFirstDayOfWeek, 1 to 7.
extern std::atomic<int32_t> firstDayOfWeekSetting;

inline int32_t firstDayOfWeek() { return firstDayOfWeekSetting.load(std::memory_order_relaxed); }

}  // namespace zrk::dt::rules
