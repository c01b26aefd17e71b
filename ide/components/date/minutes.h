// Times of day and minute counts: building them from fields, and splitting
// a minute count into its day and time under the start or end reading.
#pragma once

#include <cstdint>

#include "ide/components/date/dateTypes.h"

namespace zrk::dt {

// hour × 60 + minute, without range checks.
timeOffset timeToOffset(int32_t hour, int32_t minute);
inline timeOffset _timeToOffset(int32_t hour, int32_t minute) { return timeToOffset(hour, minute); }
// Hour time div 60, minute time mod 60, for any time.
TimeFields offsetToTime(timeOffset time);

// dateToOffset(year, month, day) × 1440 + timeToOffset(hour, minute): the
// date is checked, hour and minute carry (hour 24 is the next day's
// midnight).
minutOffset minToOffset(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute);
// The date fields of the minute's day and its hour and minute; with dtEnd a
// midnight is hour 24 of the day before.
MinuteFields offsetToMin(minutOffset minutes, startEnd reading = dtStart);

// Splits a minute count into day and time: with dtEnd a midnight is
// (day before, 1440), otherwise (minutes div 1440, minutes mod 1440).
DayAndTime minsDateTime(startEnd reading, minutOffset minutes);
inline DayAndTime minsDateTime(minutOffset minutes) { return minsDateTime(dtStart, minutes); }
inline DayAndTime ldt_start_end_min_to_day(startEnd reading, minutOffset minutes) {
  return minsDateTime(reading, minutes);
}

// day × 1440 + time; the reading plays no part in this direction.
minutOffset minsDateTime(dateOffset day, timeOffset time);
inline minutOffset _minsDateTime(dateOffset day, timeOffset time) { return minsDateTime(day, time); }
inline minutOffset minsDateTime(startEnd, dateOffset day, timeOffset time) { return minsDateTime(day, time); }

}  // namespace zrk::dt
