#include "platform/localTime.h"

#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

constexpr int64_t ticksPerSecond = 10'000'000;
constexpr int64_t ticksPerDay = 86'400 * ticksPerSecond;
// The Gregorian calendar repeats itself, weekdays included, every 400
// years. The system converts only moments from 1601 on, so every moment is
// moved by whole cycles into 2001 to 2400 and its year moved back after.
constexpr int64_t cycleYears = 400;
constexpr int64_t cycleTicks = 146'097 * ticksPerDay;
// 1601-01-01 counted in days from 1970-01-01.
constexpr int64_t scaleStartDay = -134'774;

int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

// The moment moved into the window of 2001 to 2400, and the cycles it moved.
struct Shifted {
  Moment moment;
  int64_t cycles;
};
Shifted intoWindow(Moment moment) {
  Moment withinCycle = moment % cycleTicks;
  if (withinCycle < 0) withinCycle += cycleTicks;
  return {withinCycle + cycleTicks, floorDiv(moment, cycleTicks) - 1};
}

FILETIME fileTimeOf(Moment moment) {
  auto bits = static_cast<uint64_t>(moment);
  return FILETIME{static_cast<DWORD>(bits & 0xFFFFFFFFu), static_cast<DWORD>(bits >> 32)};
}

Moment momentOf(const FILETIME& time) {
  return static_cast<Moment>((uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
}

CalendarTime fieldsOf(const SYSTEMTIME& time, int64_t cycles, Moment moment) {
  return {static_cast<int32_t>(time.wYear + cycles * cycleYears), time.wMonth, time.wDay, time.wHour, time.wMinute,
          time.wSecond, static_cast<int32_t>(moment - floorDiv(moment, ticksPerSecond) * ticksPerSecond)};
}

// Days from 1970-01-01 to a day of the proleptic Gregorian calendar (month
// 1 to 12, day 1 to 31), counting March as the year's first month so that
// the leap day falls last.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2;
  int64_t era = floorDiv(year, 400);
  int64_t yearOfEra = year - era * 400;
  int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146'097 + dayOfEra - 719'468;
}

// The fields read as a moment of the scale with no time zone, carrying
// every field beyond its range into the next larger one.
std::optional<Moment> momentOfFields(const CalendarTime& fields) {
  int64_t year = int64_t{fields.year} + floorDiv(int64_t{fields.month} - 1, 12);
  int64_t month = int64_t{fields.month} - 1 - floorDiv(int64_t{fields.month} - 1, 12) * 12 + 1;
  int64_t days = daysFromCivil(year, month, 1) - scaleStartDay + (int64_t{fields.day} - 1);
  int64_t seconds = 0, ticks = 0;
  if (__builtin_mul_overflow(days, int64_t{86'400}, &seconds) ||
      __builtin_add_overflow(seconds, int64_t{fields.hour} * 3600 + int64_t{fields.minute} * 60 + fields.second,
                             &seconds) ||
      __builtin_mul_overflow(seconds, ticksPerSecond, &ticks) ||
      __builtin_add_overflow(ticks, int64_t{fields.fraction}, &ticks))
    return std::nullopt;
  return ticks;
}

}  // namespace

CalendarTime utcCalendarTime(Moment moment) {
  Shifted shifted = intoWindow(moment);
  FILETIME time = fileTimeOf(shifted.moment);
  SYSTEMTIME fields{};
  FileTimeToSystemTime(&time, &fields);
  return fieldsOf(fields, shifted.cycles, moment);
}

CalendarTime localCalendarTime(Moment moment) {
  Shifted shifted = intoWindow(moment);
  FILETIME time = fileTimeOf(shifted.moment);
  SYSTEMTIME utc{}, local{};
  FileTimeToSystemTime(&time, &utc);
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) local = utc;
  return fieldsOf(local, shifted.cycles, moment);
}

std::optional<Moment> momentOfLocalTime(const CalendarTime& fields) {
  std::optional<Moment> asUtc = momentOfFields(fields);
  if (!asUtc) return std::nullopt;
  Shifted shifted = intoWindow(*asUtc);
  // The system converts whole milliseconds; the rest of the second is added
  // back after.
  Moment wholeSecond = floorDiv(shifted.moment, ticksPerSecond) * ticksPerSecond;
  FILETIME time = fileTimeOf(wholeSecond);
  SYSTEMTIME local{}, utc{};
  FILETIME utcTime{};
  if (!FileTimeToSystemTime(&time, &local) || !TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) ||
      !SystemTimeToFileTime(&utc, &utcTime))
    return std::nullopt;
  Moment moment = momentOf(utcTime) + (shifted.moment - wholeSecond), back = 0;
  if (__builtin_mul_overflow(shifted.cycles, cycleTicks, &back) || __builtin_add_overflow(moment, back, &moment))
    return std::nullopt;
  return moment;
}

}  // namespace zrk::platform
