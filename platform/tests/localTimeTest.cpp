#include "platform/localTime.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "platform/tests/timeZone.h"

namespace zrk::platform {
namespace {

constexpr Moment ticksPerSecond = 10'000'000;
// 2024-03-05 09:07:30.25 UTC, from the Unix time 1709629650.
constexpr Moment march5 = (1709629650LL + 11644473600LL) * ticksPerSecond + 2'500'000;

TEST(LocalTime, UtcFieldsAcrossTheScale) {
  EXPECT_EQ(utcCalendarTime(march5), (CalendarTime{2024, 3, 5, 9, 7, 30, 2'500'000}));
  EXPECT_EQ(utcCalendarTime(0), (CalendarTime{1601, 1, 1, 0, 0, 0, 0}));
  // Before 1601 and beyond 2038 (the 32-bit build too).
  EXPECT_EQ(utcCalendarTime(-1), (CalendarTime{1600, 12, 31, 23, 59, 59, 9'999'999}));
  const Moment year1 = -50491123200LL * ticksPerSecond;  // 0001-01-01, 584388 days before 1601
  EXPECT_EQ(utcCalendarTime(year1), (CalendarTime{1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(utcCalendarTime(year1 - 366 * 86400 * ticksPerSecond), (CalendarTime{0, 1, 1, 0, 0, 0, 0}));
  const Moment y4000 = (64092211200LL + 11644473600LL) * ticksPerSecond;  // 4001-01-01
  EXPECT_EQ(utcCalendarTime(y4000), (CalendarTime{4001, 1, 1, 0, 0, 0, 0}));
}

TEST(LocalTime, DayOfWeekCountsFromTheScalesFirstMonday) {
  // 1601-01-01 was a Monday; every day after or before it moves one on.
  constexpr Moment ticksPerDay = 86400 * ticksPerSecond;
  for (int64_t day = -800'000; day <= 1'000'000; day += 997) {
    CalendarTime fields = utcCalendarTime(day * ticksPerDay);
    int64_t expected = ((1 + day) % 7 + 7) % 7;
    EXPECT_EQ(dayOfWeek(fields), expected) << fields.year << '-' << fields.month << '-' << fields.day;
  }
  static_assert(dayOfWeek({2024, 3, 5}) == 2);   // a Tuesday
  static_assert(dayOfWeek({2000, 2, 29}) == 2);  // the leap day of a leap century
  static_assert(dayOfWeek({0, 1, 1}) == 6);      // year 0 is a leap year
}

TEST(LocalTime, LocalFieldsFollowTheZoneAndItsSummerTime) {
  testing::TimeZone zone(testing::centralEurope);
  EXPECT_EQ(localCalendarTime(march5), (CalendarTime{2024, 3, 5, 10, 7, 30, 2'500'000}));
  const Moment july = march5 + 120LL * 86400 * ticksPerSecond;  // 2024-07-03, summer time
  EXPECT_EQ(localCalendarTime(july), (CalendarTime{2024, 7, 3, 11, 7, 30, 2'500'000}));
  EXPECT_EQ(momentOfLocalTime({2024, 3, 5, 10, 7, 30, 2'500'000}), march5);
  EXPECT_EQ(momentOfLocalTime({2024, 7, 3, 11, 7, 30, 2'500'000}), july);
  const Moment y4000 = (64092211200LL + 11644473600LL) * ticksPerSecond;
  EXPECT_EQ(momentOfLocalTime({4001, 1, 1, 1, 0, 0, 0}), y4000);
}

TEST(LocalTime, FieldsCarryAndExtremesFail) {
  testing::TimeZone zone(testing::utc);
  EXPECT_EQ(momentOfLocalTime({2024, 3, 4, 33, 7, 30, 2'500'000}), march5);  // hour 33 of the day before
  EXPECT_EQ(momentOfLocalTime({1969, 12, 31, 23, 59, 59, 0}), (11644473600LL - 1) * ticksPerSecond);
  EXPECT_EQ(momentOfLocalTime({1, 1, 1, 0, 0, 0, 0}), -50491123200LL * ticksPerSecond);
  EXPECT_FALSE(momentOfLocalTime({2'000'000'000, 1, 1, 0, 0, 0, 0}));
  EXPECT_FALSE(momentOfLocalTime({INT32_MIN, 1, 1, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace zrk::platform
