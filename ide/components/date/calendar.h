// Calendar arithmetic on day numbers: leap years, the year and month of a
// day, conversion between day numbers and calendar fields, and calendar
// months. Years are astronomical and every year follows the Gregorian leap
// rule. Integer arithmetic is checked (checkedArithmetic.h).
#pragma once

#include <cstdint>

#include "ide/components/date/dateTypes.h"

namespace zrk::dt {

bool isLeapyear(int32_t year);
// The leap years among the years 1 to year - 1 (negative for years before
// 1): (Y - 1) div 400 - (Y - 1) div 100 + (Y - 1) div 4.
int32_t dt_no_of_leapyears(int32_t year);
// The day number of 31 December of year - 1: 0 for year 1, -366 for year 0.
dateOffset dt_days_in_passed_years(int32_t year);
dateOffset dt_days_in_passed_years_off(dateOffset day);

// The year whose days hold the day: the Y with
// dt_days_in_passed_years(Y) < day <= dt_days_in_passed_years(Y + 1). It is
// found for every day from -2147483455 to 2147483455; beyond, the
// arithmetic overflows.
int32_t _getYear(dateOffset day);
// 1 for 1 January.
int32_t _dayInYear(dateOffset day);

// Days before a month of a common year, for months 1 to 13 (13: the whole
// year). Another month raises exception_illegal_month_day with "Month".
int32_t dt_days_before_month(int32_t month);
// Days before a month of that year.
int32_t dt_days_until(int32_t year, int32_t month);
// A month below 1 raises exception_illegal_month_day with "Year" and
// "Month"; one above 12 raises from the table, with "Month" = month + 1.
int32_t daysInMonth(int32_t year, int32_t month);
// The month of a day in the year; a day the year does not have raises
// exception_illegal_month_day with "Year" and "Day".
int32_t dt_get_month(int32_t year, int32_t dayInYear);

// A month above 12, a day below 1 or beyond the month's end raises
// exception_illegal_month_day with "Arguments" empty; a month below 1
// raises it from daysInMonth.
dateOffset dateToOffset(int32_t year, int32_t month, int32_t day);
inline dateOffset _dateToOffset(int32_t year, int32_t month, int32_t day) { return dateToOffset(year, month, day); }
DateFields offsetToDate(dateOffset day);

// The day months calendar months later (any sign); a day beyond the end of
// the target month becomes its last day.
dateOffset _addMonthToDate(dateOffset day, int32_t months);
// Calendar months from the month of b to the month of a; days play no part.
int32_t _monthSubtractDate(dateOffset a, dateOffset b);

}  // namespace zrk::dt
