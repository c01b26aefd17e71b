#include "ide/components/date/tests/dateTesting.h"

namespace zrk::dt::testing {
namespace {

TEST_F(DateTest, WeeksOfTheYearAndFirstDaysOfWeeks) {
  for (int32_t year : {2015, 2020, 2026}) EXPECT_EQ(_weeksInYear(year), 53) << year;
  for (int32_t year : {2021, 2024}) EXPECT_EQ(_weeksInYear(year), 52) << year;
  dateOffset monday = weekYearToOffset(53, 2020);
  EXPECT_EQ(monday, dateToOffset(2020, 12, 28));
  EXPECT_EQ(_getDayOfWeek(monday), 1);
  EXPECT_EQ(weekYearToOffset(1, 2025), dateToOffset(2024, 12, 30));
  for (int32_t week : {53, 0, -1}) {
    zrk::Exception e = raised([&] { weekYearToOffset(week, 2021); });
    EXPECT_EQ(e.kind(), exception_illegal_week.kind);
    EXPECT_EQ(e.extra(zrk::extraName::errorDescription), u"Illegal week");
    EXPECT_EQ(namedValues(e), (NamedValues{{u"Arguments", u""}}));
  }
  dateOffset day = dateToOffset(2021, 1, 3);
  EXPECT_EQ(dt_week(day, dt_relative_day_of_week(day - 2), 3), _weekNumber(day));
}

TEST_F(DateTest, RelativeWeekdaysFollowTheFirstDayOfTheWeek) {
  // Absolute weekday 1 (Monday) and 7 (Sunday) as each first day counts them.
  const int32_t monday[] = {1, 7, 6, 5, 4, 3, 2};
  for (int32_t first = 1; first <= 7; ++first) {
    dateFirstDayOfWeek(first);
    EXPECT_EQ(dt_relative_day_of_week_day(1), monday[first - 1]) << first;
    EXPECT_EQ(dt_relative_day_of_week_day(first), 1) << first;
    EXPECT_EQ(dt_relative_day_of_week(1), monday[first - 1]) << first;
  }
}

TEST_F(DateTest, SundayFirstWeeks) {
  dateFirstDayOfWeek(7);
  dateOffset newYear2023 = dateToOffset(2023, 1, 1);
  EXPECT_EQ(offsetToDate(newYear2023), (DateFields{2023, 1, 1, 1, 1}));
  EXPECT_EQ(weekYearToOffset(newYear2023), (WeekAndYear{1, 2023}));
  EXPECT_EQ(weekYearToOffset(dateToOffset(2024, 12, 29)), (WeekAndYear{1, 2025}));
  EXPECT_EQ(weekYearToOffset(1, 2025), dateToOffset(2024, 12, 29));
  // Day 0, a Sunday, begins the week of day 1, week 1 of year 1.
  EXPECT_EQ(weekYearToOffset(0), (WeekAndYear{1, 1}));
  EXPECT_EQ(weekYearToOffset(1), (WeekAndYear{1, 1}));
}

// The week of every day, for every first day of the week, against the
// definition itself: weeks begin on the first day, week 1 holds 4 January.
TEST_F(DateTest, WeeksOfEveryFirstDayMatchTheirDefinition) {
  auto startOfWeek1 = [](int32_t year) {
    dateOffset fourth = dateToOffset(year, 1, 4);
    return fourth - (dt_relative_day_of_week(fourth) - 1);
  };
  for (int32_t first = 1; first <= 7; ++first) {
    dateFirstDayOfWeek(first);
    for (int32_t year : {-401, -1, 0, 1, 1999, 2000, 2015, 2020, 2023, 2024, 2025, 2026}) {
      dateOffset start = startOfWeek1(year), end = startOfWeek1(year + 1);
      EXPECT_EQ(_weeksInYear(year), (end - start) / 7) << year << " first day " << first;
      for (dateOffset day = start; day < end; ++day) {
        WeekAndYear want{(day - start) / 7 + 1, year};
        ASSERT_EQ(weekYearToOffset(day), want) << day << " first day " << first;
        ASSERT_EQ(offsetToDate(day).week, want.week) << day << " first day " << first;
        ASSERT_EQ(weekYearToOffset(want.week, year), day - (day - start) % 7) << day << " first day " << first;
      }
    }
  }
}

}  // namespace
}  // namespace zrk::dt::testing
