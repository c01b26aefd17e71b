// Completing the parts of a text into a date and a time.
#include <string>

#include "ide/components/date/tests/dateTesting.h"

namespace zrk::dt::testing {
namespace {

void pinToday(int32_t year, int32_t month, int32_t day) {
  minutOffset now = minToOffset(year, month, day, 10, 0);
  clock([now] { return now; });
}

ValidPeriod between(CalendarDate first, CalendarDate last) {
  return {dateToOffset(first.year, first.month, first.day), dateToOffset(last.year, last.month, last.day)};
}

// The exception's kind, description, named values and raising function.
void expectRaised(const zrk::Exception& e, const ExceptionKind& kind, const NamedValues& values,
                  const std::string& raisePoint) {
  EXPECT_EQ(e.kind(), kind.kind);
  EXPECT_EQ(e.extra(zrk::extraName::errorDescription), kind.description);
  EXPECT_EQ(namedValues(e), values);
  EXPECT_NE(e.position().function.find(raisePoint), std::string::npos) << e.position().function;
}

const NamedValues noArguments{{u"Arguments", u""}};

TEST_F(DateTest, TwoDigitYearsWidenByThePivot) {
  pinToday(2024, 5, 15);
  dt_2digit_year_relative_pivot(6);  // pivot 30
  EXPECT_EQ(dt_get_full_year(30), 1930);
  EXPECT_EQ(dt_get_full_year(29), 2029);
  EXPECT_EQ(dt_get_full_year(0), 2000);
}

TEST_F(DateTest, GuessTimeTable) {
  struct Case {
    TimeParts parts;
    TimeFields want;
  };
  const Case cases[] = {
      {{}, {0, 0}},
      {{14, {}, {}, {}}, {14, 0}},
      {{14, {}, {}, 75}, {14, 75}},  // no range tests
      {{{}, 12, 1, {}}, {0, 0}},
      {{{}, 12, 2, 5}, {12, 5}},
      {{{}, 7, 2, {}}, {19, 0}},
      {{{}, 1, 1, {}}, {1, 0}},
      {{{}, 0, 2, {}}, {12, 0}},
      {{{}, 11, 2, 59}, {23, 59}},
  };
  for (const Case& c : cases) EXPECT_EQ(guessTime(c.parts), c.want) << c.want.hour << ":" << c.want.minute;

  struct Bad {
    TimeParts parts;
    std::u16string why;
  };
  const Bad bad[] = {
      {{14, 2, 1, {}}, u"Both H24 and H12 in format"},
      {{14, 2, {}, {}}, u"H12 but no AM PM in format"},
      {{14, {}, 1, {}}, u"AM PM but no Hour 12 in format"},
      {{{}, 2, {}, {}}, u"H12 but no AM PM in format"},
      {{{}, 13, 1, {}}, u"H12 should be between 0 and 12"},
      {{{}, -1, 2, {}}, u"H12 should be between 0 and 12"},
      {{{}, {}, 2, {}}, u"AM PM but no Hour 12 in format"},
      {{{}, {}, {}, 30}, u"Minute but no Hour format"},
  };
  for (const Bad& b : bad)
    expectRaised(raised([&] { guessTime(b.parts); }), exception_contradictory_info, {{u"Arguments", b.why}},
                 "guessTime");
}

TEST_F(DateTest, CompleteDates) {
  pinToday(2024, 5, 15);
  const ValidPeriod year2024 = between({2024, 1, 1}, {2024, 12, 31});
  // A complete valid date, with and without its weekday.
  EXPECT_EQ(guessDate({2024, {}, 2, 29, {}, {}}, {}), (CalendarDate{2024, 2, 29}));
  EXPECT_EQ(guessDate({2024, {}, 2, 29, 9, 4}, year2024), (CalendarDate{2024, 2, 29}));
  // 31 April and month 13 make no date: the rule that needs them raises.
  for (const ValidPeriod& period : {ValidPeriod{}, year2024}) {
    for (DateParts parts : {DateParts{2024, {}, 4, 31, {}, {}}, DateParts{2024, {}, 13, 1, {}, {}},
                            DateParts{2024, {}, 2, 29, {}, 5}}) {
      expectRaised(raised([&] { guessDate(parts, period); }), exception_contradictory_info, noArguments,
                   "ldt_guessDate2");
    }
  }
  // A complete date outside the period names the day.
  expectRaised(raised([&] { guessDate({2025, {}, 6, 1, {}, {}}, year2024); }), exception_err_dateOutsidePeriod,
               {{u"Date", u"739403"}}, "ldt_dateCheckValid");
  EXPECT_EQ(dateToOffset(2025, 6, 1), 739403);
}

TEST_F(DateTest, DatesFromTodayAndThePeriod) {
  pinToday(2024, 1, 5);
  EXPECT_EQ(guessDate({}, {}), (CalendarDate{2024, 1, 5}));
  // Today lies before the period: the first day of this year within it.
  EXPECT_EQ(guessDate({}, between({2024, 3, 10}, {2025, 5, 20})), (CalendarDate{2024, 3, 10}));
  // Month and day whose only dates lie outside the period.
  pinToday(2024, 5, 15);
  expectRaised(raised([] { guessDate({{}, {}, 6, 1, {}, {}}, between({2024, 1, 1}, {2024, 3, 31})); }),
               exception_err_dateOutsidePeriod, noArguments, "guessDate");
  // Without a year, month and day take today's year.
  EXPECT_EQ(guessDate({{}, {}, 6, 1, {}, {}}, {}), (CalendarDate{2024, 6, 1}));
}

TEST_F(DateTest, TwentyNinthOfFebruaryWithoutAYear) {
  const DateParts leapDay{{}, {}, 2, 29, {}, {}};
  pinToday(2023, 7, 1);
  expectRaised(raised([&] { guessDate(leapDay, {}); }), exception_contradictory_info, noArguments, "ldt_guessDate2");
  EXPECT_EQ(guessDate(leapDay, between({2023, 1, 1}, {2026, 12, 31})), (CalendarDate{2024, 2, 29}));
  // Today's year is tried before the period's first.
  pinToday(2024, 7, 1);
  EXPECT_EQ(guessDate(leapDay, between({2020, 1, 1}, {2030, 12, 31})), (CalendarDate{2024, 2, 29}));
}

TEST_F(DateTest, WeekBasedYears) {
  pinToday(2024, 5, 15);
  EXPECT_EQ(guessDate({2020, 2021, {}, {}, {}, {}}, {}), (CalendarDate{2020, 12, 28}));
  EXPECT_EQ(guessDate({2021, 2020, {}, {}, {}, {}}, {}), (CalendarDate{2021, 1, 1}));
  EXPECT_EQ(guessDate({2020, 2021, {}, {}, 53, {}}, {}), (CalendarDate{2020, 12, 28}));
  expectRaised(raised([] { guessDate({2020, 2023, {}, {}, {}, {}}, {}); }), exception_contradictory_info,
               noArguments, "ldt_dateFromYearsGet_nd");
  // A week-based year alone is taken as the year.
  EXPECT_EQ(guessDate({{}, 2024, {}, {}, 10, {}}, {}), (CalendarDate{2024, 3, 4}));
  // Week 1 of 2025 begins in 2024.
  EXPECT_EQ(guessDate({2025, {}, {}, {}, 1, {}}, {}), (CalendarDate{2024, 12, 30}));
  EXPECT_EQ(guessDate({2025, {}, {}, {}, 1, 3}, {}), (CalendarDate{2025, 1, 1}));
  zrk::Exception e = raised([] { guessDate({2024, {}, {}, {}, 54, {}}, {}); });
  EXPECT_EQ(e.kind(), exception_illegal_week.kind);
}

TEST_F(DateTest, Weekdays) {
  pinToday(2024, 5, 15);  // a Wednesday
  EXPECT_EQ(guessDate({2023, {}, {}, {}, {}, 1}, {}), (CalendarDate{2023, 1, 2}));
  EXPECT_EQ(guessDate({2024, {}, {}, {}, {}, 1}, {}), (CalendarDate{2024, 5, 13}));
  EXPECT_EQ(guessDate({2024, {}, {}, {}, {}, 3}, {}), (CalendarDate{2024, 5, 8}));
  dt_guessDayOffset(0);
  EXPECT_EQ(guessDate({2024, {}, {}, {}, {}, 1}, {}), (CalendarDate{2024, 5, 20}));
  EXPECT_EQ(guessDate({2024, {}, {}, {}, {}, 3}, {}), (CalendarDate{2024, 5, 15}));
  dt_guessDayOffset(-1);
  pinToday(2024, 5, 13);  // a Monday
  EXPECT_EQ(guessDate({2024, {}, {}, {}, {}, 1}, {}), (CalendarDate{2024, 5, 6}));
  // A month and a weekday: the first such day of the month.
  EXPECT_EQ(guessDate({2024, {}, 2, {}, {}, 5}, {}), (CalendarDate{2024, 2, 2}));
}

TEST_F(DateTest, DaysWithoutAMonth) {
  pinToday(2024, 4, 15);  // April has 30 days
  EXPECT_EQ(guessDate({2024, {}, {}, 10, {}, {}}, {}), (CalendarDate{2024, 4, 10}));
  EXPECT_EQ(guessDate({2024, {}, {}, 10, {}, 3}, {}), (CalendarDate{2024, 4, 10}));  // a Wednesday
  expectRaised(raised([] { guessDate({2024, {}, {}, 10, {}, 1}, {}); }), exception_contradictory_info,
               {{u"X", u"1"}, {u"Y", u"3"}}, "dt_check_eq_proc");
  EXPECT_EQ(guessDate({2024, {}, {}, 31, {}, {}}, {}), (CalendarDate{2024, 1, 31}));
  for (DateParts parts : {DateParts{2024, {}, {}, 0, {}, {}}, DateParts{2024, {}, {}, 32, {}, {}},
                          DateParts{{}, {}, {}, 0, {}, {}}}) {
    expectRaised(raised([&] { guessDate(parts, {}); }), exception_illegal_month_day, noArguments, "ldt_guessDate2");
  }
  // A month outside 1 to 12 without a day.
  EXPECT_EQ(raised([] { guessDate({2024, {}, 13, {}, {}, {}}, {}); }).kind(), exception_illegal_month_day.kind);
}

TEST_F(DateTest, EarlierYearMovesIntoAPeriodThatHoldsToday) {
  pinToday(2024, 5, 15);
  const ValidPeriod period = between({2023, 1, 1}, {2025, 12, 31});
  EXPECT_EQ(guessDate({2019, {}, {}, 15, {}, {}}, period), (CalendarDate{2024, 5, 15}));
  EXPECT_EQ(guessDate({2019, {}, {}, 15, {}, {}}, {}), (CalendarDate{2019, 1, 15}));
  EXPECT_EQ(guessDate({2019, {}, {}, {}, {}, 1}, period), (CalendarDate{2024, 5, 13}));
}

TEST_F(DateTest, OneBoundPeriodHoldsNoDay) {
  pinToday(2024, 5, 15);
  dateOffset today = dateToOffset(2024, 5, 15);
  for (ValidPeriod period : {ValidPeriod{today, {}}, ValidPeriod{{}, today}}) {
    expectRaised(raised([&] { guessDate({2024, {}, 5, 15, {}, {}}, period); }), exception_err_dateOutsidePeriod,
                 {{u"Date", u"739021"}}, "ldt_dateCheckValid");
    expectRaised(raised([&] { guessDate({}, period); }), exception_err_dateOutsidePeriod, noArguments, "guessDate");
    EXPECT_EQ(raised([&] { guessDate({2024, {}, 4, 31, {}, {}}, period); }).kind(),
              exception_contradictory_info.kind);
  }
  EXPECT_EQ(today, 739021);
}

}  // namespace
}  // namespace zrk::dt::testing
