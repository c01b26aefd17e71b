#include "ide/components/date/tests/dateTesting.h"
#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/processorException.h"

namespace zrk::dt::testing {
namespace {

using ZRK::Kernel::testing::raisedBy;

constexpr dateOffset firstOf2024 = 738886;

TEST_F(DateTest, DaysAroundTheStartOfTheCount) {
  struct Case {
    dateOffset day;
    DateFields fields;
    WeekAndYear week;
  };
  const Case cases[] = {
      {1, {1, 1, 1, 1, 1}, {1, 1}},                             // Monday 1 January of year 1
      {0, {0, 12, 52, 31, 7}, {52, 0}},                         // Sunday 31 December of year 0
      {-365, {0, 1, 52, 1, 6}, {52, -1}},                       // Saturday 1 January of year 0
      {-366, {-1, 12, 52, 31, 5}, {52, -1}},                    // Friday 31 December of year -1
      {719163, {1970, 1, 1, 1, 4}, {1, 1970}},                  // 1 January 1970
      {firstOf2024, {2024, 1, 1, 1, 1}, {1, 2024}},             // 1 January 2024
      {firstOf2024 + 59, {2024, 2, 9, 29, 4}, {9, 2024}},       // 29 February 2024, a Thursday
      {dateToOffset(2000, 1, 1), {2000, 1, 52, 1, 6}, {52, 1999}},
      {dateToOffset(2024, 12, 30), {2024, 12, 1, 30, 1}, {1, 2025}},
      {dateToOffset(2021, 1, 3), {2021, 1, 53, 3, 7}, {53, 2020}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(offsetToDate(c.day), c.fields) << c.day;
    EXPECT_EQ(weekYearToOffset(c.day), c.week) << c.day;
    EXPECT_EQ(dateToOffset(c.fields.year, c.fields.month, c.fields.day), c.day) << c.day;
  }
}

TEST_F(DateTest, LeapYearsAndMonthLengths) {
  for (int32_t year : {2000, 2024, 0, -4, -400}) EXPECT_TRUE(isLeapyear(year)) << year;
  for (int32_t year : {1900, 2023, -1, -100}) EXPECT_FALSE(isLeapyear(year)) << year;
  const std::pair<int32_t, int32_t> february[] = {{1900, 28}, {2000, 29}, {0, 29}, {-1, 28}, {-4, 29}};
  for (auto [year, days] : february) EXPECT_EQ(daysInMonth(year, 2), days) << year;
  EXPECT_EQ(dt_days_in_passed_years(1), 0);
  EXPECT_EQ(dt_days_in_passed_years(0), -366);
  EXPECT_EQ(dt_no_of_leapyears(2024), 490);
  EXPECT_EQ(dt_no_of_leapyears(0), -1);  // year 0 itself lies before year 1
  EXPECT_EQ(dt_days_before_month(13), 365);
  EXPECT_EQ(dt_days_until(2024, 3), 60);
  EXPECT_EQ(dt_days_until(2023, 3), 59);
  EXPECT_EQ(_dayInYear(firstOf2024 + 365), 366);
  EXPECT_EQ(dt_get_month(2024, 60), 2);
  EXPECT_EQ(dt_get_month(2024, 61), 3);
  EXPECT_EQ(dt_get_month(2023, 365), 12);
}

TEST_F(DateTest, IllegalFieldsRaiseWithTheirValues) {
  struct Case {
    std::function<void()> call;
    NamedValues values;
  };
  const Case cases[] = {
      {[] { dateToOffset(2023, 2, 29); }, {{u"Arguments", u""}}},
      {[] { dateToOffset(2024, 13, 1); }, {{u"Arguments", u""}}},
      {[] { dateToOffset(2024, 4, 0); }, {{u"Arguments", u""}}},
      {[] { dateToOffset(2024, 0, 5); }, {{u"Year", u"2024"}, {u"Month", u"0"}}},
      {[] { daysInMonth(2024, 13); }, {{u"Month", u"14"}}},
      {[] { daysInMonth(-7, -1); }, {{u"Year", u"-7"}, {u"Month", u"-1"}}},
      {[] { dt_days_before_month(0); }, {{u"Month", u"0"}}},
      {[] { dt_get_month(2023, 366); }, {{u"Year", u"2023"}, {u"Day", u"366"}}},
      {[] { dt_get_month(2024, 0); }, {{u"Year", u"2024"}, {u"Day", u"0"}}},
  };
  for (const Case& c : cases) {
    zrk::Exception e = raised(c.call);
    EXPECT_EQ(e.kind(), exception_illegal_month_day.kind);
    EXPECT_EQ(e.extra(zrk::extraName::errorDescription), u"Illegal month or day");
    EXPECT_EQ(namedValues(e), c.values);
  }
}

// _getYear finds the year of every day whose arithmetic fits in 32 bits,
// also of those before year 0 whose estimate lies a year too high: the
// first of them is 31 December of year -104.
TEST_F(DateTest, TheYearOfEveryDayUpToTheLimits) {
  EXPECT_EQ(_getYear(-37984), -103);
  EXPECT_EQ(_getYear(-37985), -104);
  EXPECT_EQ(offsetToDate(-37985), (DateFields{-104, 12, 53, 31, 4}));
  EXPECT_EQ(weekYearToOffset(-37985), (WeekAndYear{53, -104}));
  for (dateOffset day : {2147483455, -2147483455, 2147483455 - 146097, -2147483455 + 366}) {
    int32_t year = _getYear(day);
    EXPECT_LT(dt_days_in_passed_years(year), day) << day;
    // The next year's first day lies beyond the arithmetic at the top end.
    if (day < 0) {
      EXPECT_LE(day, dt_days_in_passed_years(year + 1)) << day;
    }
  }
  for (dateOffset day : {2147483456, 2147483647, -2147483456, -2147483647}) {
    auto e = raisedBy([&] { _getYear(day); });
    ASSERT_TRUE(e) << day;
    EXPECT_EQ(e->code(), ZRK::RunTime::processorExceptionError);
    EXPECT_EQ(e->description(), u"Integral overflow");
  }
}

TEST_F(DateTest, CalendarMonths) {
  struct Case {
    int32_t year, month, day, months, wantYear, wantMonth, wantDay;
  };
  const Case cases[] = {
      {2024, 1, 31, 1, 2024, 2, 29}, {2023, 1, 31, 1, 2023, 2, 28}, {2024, 3, 31, -1, 2024, 2, 29},
      {2024, 2, 29, 12, 2025, 2, 28}, {2024, 1, 15, -13, 2022, 12, 15}, {1, 1, 31, -1, 0, 12, 31},
      {0, 3, 31, -13, -1, 2, 28},
  };
  for (const Case& c : cases)
    EXPECT_EQ(_addMonthToDate(dateToOffset(c.year, c.month, c.day), c.months),
              dateToOffset(c.wantYear, c.wantMonth, c.wantDay))
        << c.year << "-" << c.month << "-" << c.day << " + " << c.months;
  EXPECT_EQ(_monthSubtractDate(dateToOffset(2024, 3, 1), dateToOffset(2023, 12, 31)), 3);
  EXPECT_EQ(_monthSubtractDate(dateToOffset(2024, 3, 1), dateToOffset(2024, 3, 31)), 0);
  EXPECT_EQ(_monthSubtractDate(dateToOffset(-1, 12, 1), dateToOffset(1, 1, 1)), -13);
}

}  // namespace
}  // namespace zrk::dt::testing
