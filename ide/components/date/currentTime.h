// The current time through the replaceable clock, and conversion between
// minute counts and the foundation library's time objects. Seconds never
// enter a minute count: they are dropped, not rounded.
#pragma once

#include "foundation/time/time.h"
#include "ide/components/date/dateTypes.h"

namespace zrk::dt {

// The local wall-clock time; the clock initially in use.
minutOffset _machineClock();
// The current time in UTC.
minutOffset _utcClock();

// The value of the clock in use (the setting clock), asked anew at each
// call; whatever the clock raises passes through.
minutOffset getMinutOffsetNow();
dateOffset getDateOffsetNow();
timeOffset getTimeOffsetNow();

// A time object for the local calendar fields of the minute count.
zrk::Time _minutOffsetToTime(minutOffset minutes);
// The same for the clock's value.
zrk::Time _clockAsTime();
// The clock's value as a time object, moved by the formatter to the fields
// of the minute count (second 0) as the formatter reads them.
zrk::Time _minutOffsetToTime(const zrk::TimeFormatter& formatter, minutOffset minutes);

// The minute count of the object's local calendar fields.
minutOffset _timeToMinutOffset(const zrk::Time& time);
// The minute count of the fields the formatter reads from time.
minutOffset _timeToMinutOffset(const zrk::TimeFormatter& formatter, const zrk::GmtTime& time);

}  // namespace zrk::dt
