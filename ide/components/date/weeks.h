// Weekdays, week numbers and week-based years.
//
// Absolute weekdays run from 1 (Monday) to 7 (Sunday). Relative weekdays
// count from the first day of the week F (the setting dateFirstDayOfWeek,
// read at each call). Weeks begin on day F; week 1 of a week-based year is
// the week that holds 4 January, and a week belongs to the year of its
// fourth day. With F = 1 this is the week date of ISO 8601.
#pragma once

#include <cstdint>

#include "ide/components/date/dateTypes.h"

namespace zrk::dt {

int32_t _getDayOfWeek(dateOffset day);
int32_t dt_relative_day_of_week_day(int32_t absoluteWeekday);
int32_t dt_relative_day_of_week(dateOffset day);

int32_t _weekNumber(dateOffset day);
// The week number of day, given the relative weekday of 1 January of its
// year and its day in the year: the step _weekNumber runs.
int32_t dt_week(dateOffset day, int32_t weekdayOfFirstJanuary, int32_t dayInYear);
// 52 or 53: the week number of 28 December.
int32_t _weeksInYear(int32_t weekYear);

// The week and week-based year of a day.
WeekAndYear weekYearToOffset(dateOffset day);
// The first day of that week; a week below 1 or beyond the year's weeks
// raises exception_illegal_week with "Arguments" empty.
dateOffset weekYearToOffset(int32_t week, int32_t weekYear);

}  // namespace zrk::dt
