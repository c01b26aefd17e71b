// Calendar fields of a moment, in UTC and in the local time zone, as the
// system's time services give them (FileTimeToSystemTime and the local-time
// conversions of Windows; gmtime, localtime and mktime here).
//
// A moment counts 100-nanosecond intervals from 1601-01-01 00:00 UTC, the
// scale of FileTime, but signed, so that moments before 1601 exist too.
// Years are astronomical (year 0 precedes year 1) in the proleptic
// Gregorian calendar.
#pragma once

#include <cstdint>
#include <optional>

namespace zrk::platform {

using Moment = int64_t;

struct CalendarTime {
  int32_t year = 0;
  int32_t month = 1;   // 1 to 12
  int32_t day = 1;     // 1 to 31
  int32_t hour = 0;    // 0 to 23
  int32_t minute = 0;  // 0 to 59
  int32_t second = 0;  // 0 to 59
  int32_t fraction = 0;  // 100-nanosecond units within the second

  bool operator==(const CalendarTime&) const = default;
};

CalendarTime utcCalendarTime(Moment moment);
// In the system's time zone at that moment (daylight saving included).
CalendarTime localCalendarTime(Moment moment);

// The moment whose local calendar fields these are (fraction included).
// Fields beyond their ranges carry into the next larger one (hour 24 is the
// next day's midnight); a local time that a clock change skips or repeats
// gets the system's choice. Fails when the moment is beyond the scale.
std::optional<Moment> momentOfLocalTime(const CalendarTime& fields);

// The day of the week of the fields' date, 0 (Sunday) to 6 (Saturday), in
// the proleptic Gregorian calendar, for any year of the scale.
constexpr int32_t dayOfWeek(const CalendarTime& fields) {
  // Counting from March makes February the year's last month, so a leap
  // day never falls inside the year being counted.
  constexpr int32_t monthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int64_t year = fields.year - (fields.month < 3 ? 1 : 0);
  auto floorDiv = [](int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); };
  int64_t days = year + floorDiv(year, 4) - floorDiv(year, 100) + floorDiv(year, 400) +
                 monthOffsets[(fields.month - 1) % 12] + fields.day;
  return static_cast<int32_t>(days - floorDiv(days, 7) * 7);
}

}  // namespace zrk::platform
