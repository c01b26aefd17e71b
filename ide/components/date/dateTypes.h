// The value types of the date and time library and the records its
// operations return.
//
// All three values lie on one time line in the proleptic Gregorian
// calendar. Each is a signed 32-bit integer whose range leaves out
// -2147483648: a computation that would produce it raises the run time's
// range error 302.
#pragma once

#include <cstdint>
#include <functional>

namespace zrk::dt {

// Day number: day 1 is Monday 1 January of year 1; day 0 is 31 December of
// year 0 (years are astronomical, year 0 a leap year); earlier days are
// negative.
using dateOffset = int32_t;
// Minutes after midnight, 0 to 1439, and 1440 for the midnight that ends a
// day (only as the end of an interval).
using timeOffset = int32_t;
// Day number × 1440 + time of day. Minute -1 is 23:59 of day -1.
using minutOffset = int32_t;

// Whether a minute count is read as the start or the end of an interval;
// they differ only on a midnight, which dtEnd reads as 24:00 of the day
// before.
enum class startEnd : uint8_t { dtStart, dtEnd };
inline constexpr startEnd dtStart = startEnd::dtStart;
inline constexpr startEnd dtEnd = startEnd::dtEnd;

// The clock: tells the current minute count.
using clockFunction = std::function<minutOffset()>;

// Calendar fields of a day number. The week is the week number in the
// week-based year; the weekday counts from the first day of the week (1 for
// that day).
struct DateFields {
  int32_t year = 0;
  int32_t month = 0;
  int32_t week = 0;
  int32_t day = 0;
  int32_t weekday = 0;

  bool operator==(const DateFields&) const = default;
};

struct TimeFields {
  int32_t hour = 0;
  int32_t minute = 0;

  bool operator==(const TimeFields&) const = default;
};

struct MinuteFields {
  DateFields date;
  TimeFields time;

  bool operator==(const MinuteFields&) const = default;
};

// A minute count split into its day and its time of day.
struct DayAndTime {
  dateOffset day = 0;
  timeOffset time = 0;

  bool operator==(const DayAndTime&) const = default;
};

struct WeekAndYear {
  int32_t week = 0;
  int32_t year = 0;  // the week-based year

  bool operator==(const WeekAndYear&) const = default;
};

}  // namespace zrk::dt
