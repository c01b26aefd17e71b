// The 32-bit build reads the time zone through the 64-bit time interfaces,
// so that moments after 2038 convert there as well; no time_t crosses this
// file's interface.
#define _FILE_OFFSET_BITS 64
#define _TIME_BITS 64

#include "platform/localTime.h"

#include <ctime>

namespace zrk::platform {
namespace {

constexpr int64_t ticksPerSecond = 10'000'000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t unixEpochSeconds = 11'644'473'600;

int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

CalendarTime fieldsOf(const std::tm& tm, int32_t fraction) {
  return {static_cast<int32_t>(tm.tm_year + int64_t{1900}), tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
          tm.tm_sec, fraction};
}

template <typename Convert>
CalendarTime convert(Moment moment, Convert toFields) {
  int64_t seconds = floorDiv(moment, ticksPerSecond);
  auto fraction = static_cast<int32_t>(moment - seconds * ticksPerSecond);
  std::time_t unix = static_cast<std::time_t>(seconds - unixEpochSeconds);
  std::tm tm{};
  // Every moment of the scale lies within the years the system converts.
  toFields(&unix, &tm);
  return fieldsOf(tm, fraction);
}

}  // namespace

CalendarTime utcCalendarTime(Moment moment) { return convert(moment, gmtime_r); }

CalendarTime localCalendarTime(Moment moment) { return convert(moment, localtime_r); }

std::optional<Moment> momentOfLocalTime(const CalendarTime& fields) {
  std::tm tm{};
  if (__builtin_sub_overflow(fields.year, 1900, &tm.tm_year)) return std::nullopt;
  tm.tm_mon = fields.month - 1;
  tm.tm_mday = fields.day;
  tm.tm_hour = fields.hour;
  tm.tm_min = fields.minute;
  tm.tm_sec = fields.second;
  tm.tm_isdst = -1;
  // mktime answers -1 both for failure and for the last second of 1969;
  // only a failure leaves the fields unnormalised (tm_wday untouched).
  tm.tm_wday = -1;
  std::time_t unix = std::mktime(&tm);
  if (unix == -1 && tm.tm_wday == -1) return std::nullopt;
  Moment seconds;
  if (__builtin_add_overflow(static_cast<int64_t>(unix), unixEpochSeconds, &seconds)) return std::nullopt;
  Moment moment;
  if (__builtin_mul_overflow(seconds, ticksPerSecond, &moment) ||
      __builtin_add_overflow(moment, static_cast<int64_t>(fields.fraction), &moment))
    return std::nullopt;
  return moment;
}

}  // namespace zrk::platform
