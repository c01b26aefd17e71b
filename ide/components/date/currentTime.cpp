#include "ide/components/date/currentTime.h"

#include "ide/components/date/minutes.h"
#include "ide/components/date/settingsSnapshot.h"

namespace zrk::dt {
namespace {

minutOffset minutesOf(const zrk::DateAndTime& t) { return minToOffset(t.year, t.month, t.day, t.hour, t.minute); }

}  // namespace

minutOffset _machineClock() { return minutesOf(zrk::Time::now().getDateAndTime()); }

minutOffset _utcClock() { return minutesOf(zrk::GmtTime::now().getGmtDateAndTime()); }

minutOffset getMinutOffsetNow() { return currentSettings()->clock(); }

dateOffset getDateOffsetNow() { return minsDateTime(getMinutOffsetNow()).day; }

timeOffset getTimeOffsetNow() { return minsDateTime(getMinutOffsetNow()).time; }

zrk::Time _minutOffsetToTime(minutOffset minutes) {
  MinuteFields f = offsetToMin(minutes);
  return zrk::Time(f.date.year, f.date.month, f.date.day, f.time.hour, f.time.minute, 0.0);
}

zrk::Time _clockAsTime() { return _minutOffsetToTime(getMinutOffsetNow()); }

zrk::Time _minutOffsetToTime(const zrk::TimeFormatter& formatter, minutOffset minutes) {
  zrk::Time time = _clockAsTime();
  MinuteFields f = offsetToMin(minutes);
  formatter.setDateAndTime(time, f.date.year, f.date.month, f.date.day, f.time.hour, f.time.minute, 0.0);
  return time;
}

minutOffset _timeToMinutOffset(const zrk::Time& time) { return minutesOf(time.getDateAndTime()); }

minutOffset _timeToMinutOffset(const zrk::TimeFormatter& formatter, const zrk::GmtTime& time) {
  return minutesOf(formatter.getDateAndTime(time));
}

}  // namespace zrk::dt
