// Calendar fields through the system's conversions, across the whole
// scale: the Windows forms move moments the system cannot convert (before
// 1601) by whole 400-year cycles, and carry fields themselves.
#include <cstdint>

#include <gtest/gtest.h>

#include "platform/localTime.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

constexpr Moment ticksPerSecond = 10'000'000;
constexpr Moment ticksPerDay = 86'400 * ticksPerSecond;
// 2024-03-05 09:07:30.25 UTC, from the Unix time 1709629650.
constexpr Moment march5 = (1709629650LL + 11644473600LL) * ticksPerSecond + 2'500'000;
constexpr Moment year1 = -50491123200LL * ticksPerSecond;  // 0001-01-01 00:00 UTC
constexpr Moment y4001 = (64092211200LL + 11644473600LL) * ticksPerSecond;

TEST(LocalTimeWindows, UtcFieldsAcrossTheScale) {
  struct Case {
    Moment moment;
    CalendarTime fields;
  };
  const Case cases[] = {
      {march5, {2024, 3, 5, 9, 7, 30, 2'500'000}},
      {0, {1601, 1, 1, 0, 0, 0, 0}},
      {-1, {1600, 12, 31, 23, 59, 59, 9'999'999}},
      {year1, {1, 1, 1, 0, 0, 0, 0}},
      {year1 - 366 * ticksPerDay, {0, 1, 1, 0, 0, 0, 0}},
      {y4001, {4001, 1, 1, 0, 0, 0, 0}},
      {year1 - 60 * ticksPerDay, {0, 11, 2, 0, 0, 0, 0}},  // year 0 is a leap year
  };
  for (const Case& c : cases) EXPECT_EQ(utcCalendarTime(c.moment), c.fields) << c.moment;
}

// Whatever zone wine gives the process, a local time turns back into its
// moment, and the offset is the system's own for that moment.
TEST(LocalTimeWindows, LocalFieldsRoundTripWithTheSystemsOffset) {
  const Moment july = march5 + 120 * ticksPerDay;
  for (Moment moment : {march5, july, Moment{0} + ticksPerDay, year1 + 400 * ticksPerDay, y4001 - 1}) {
    CalendarTime local = localCalendarTime(moment);
    EXPECT_EQ(momentOfLocalTime(local), moment) << moment;
  }
  FILETIME utc{static_cast<DWORD>(march5 & 0xFFFFFFFF), static_cast<DWORD>(march5 >> 32)}, local{};
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  Moment localMoment = static_cast<Moment>((uint64_t{local.dwHighDateTime} << 32) | local.dwLowDateTime);
  EXPECT_EQ(localCalendarTime(march5), utcCalendarTime(localMoment));
}

TEST(LocalTimeWindows, FieldsCarryAndExtremesFail) {
  CalendarTime local = localCalendarTime(march5);
  CalendarTime carried = local;
  carried.day -= 1;
  carried.hour += 24;  // hour 24 onwards of the day before
  EXPECT_EQ(momentOfLocalTime(carried), march5);
  carried = local;
  carried.month += 12;
  carried.year -= 1;  // month 13 of the year before
  EXPECT_EQ(momentOfLocalTime(carried), march5);
  EXPECT_FALSE(momentOfLocalTime({2'000'000'000, 1, 1, 0, 0, 0, 0}));
  EXPECT_FALSE(momentOfLocalTime({INT32_MIN, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(utcCalendarTime(INT64_MIN).fraction, 5'224'192);  // no overflow at the scale's ends
  EXPECT_EQ(utcCalendarTime(INT64_MAX).second, 5);
}

}  // namespace
}  // namespace zrk::platform
