#include "ide/components/date/minutes.h"

#include "ide/components/date/calendar.h"
#include "ide/components/date/calendarRules.h"
#include "ide/components/date/checkedArithmetic.h"

namespace zrk::dt {

using namespace checked;

timeOffset timeToOffset(int32_t hour, int32_t minute) { return asTimeOffset(add(mul(hour, 60), minute)); }

TimeFields offsetToTime(timeOffset time) { return {div(time, 60), mod(time, 60)}; }

minutOffset minToOffset(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute) {
  dateOffset date = dateToOffset(year, month, day);
  return asMinutOffset(add(mul(date, 1440), timeToOffset(hour, minute)));
}

DayAndTime minsDateTime(startEnd reading, minutOffset minutes) {
  if (reading == dtEnd && mod(minutes, 1440) == 0) return {div(sub(minutes, 1), 1440), 1440};
  return {div(minutes, 1440), mod(minutes, 1440)};
}

MinuteFields offsetToMin(minutOffset minutes, startEnd reading) {
  DayAndTime split = minsDateTime(reading, minutes);
  return {offsetToDate(split.day), offsetToTime(split.time)};
}

minutOffset minsDateTime(dateOffset day, timeOffset time) { return asMinutOffset(add(mul(day, 1440), time)); }

}  // namespace zrk::dt
