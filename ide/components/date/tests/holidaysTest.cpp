#include "ide/components/date/tests/dateTesting.h"

namespace zrk::dt::testing {
namespace {

TEST_F(DateTest, EasterSundays) {
  const int32_t dates[][3] = {{2024, 3, 31}, {2025, 4, 20}, {2019, 4, 21}, {2000, 4, 23}, {1954, 4, 18},
                              {2049, 4, 18}, {1734, 4, 25}, {2038, 4, 25}, {1818, 3, 22}, {2285, 3, 22}};
  for (const auto& d : dates) EXPECT_EQ(_dateOfEaster(d[0]), dateToOffset(d[0], d[1], d[2])) << d[0];
  EXPECT_EQ(_dt_adjustedEpact(2024, 0), 1);
  EXPECT_EQ(_dt_adjustedEpact(11, 1), 2);  // 11 mod 19 > 10
  EXPECT_EQ(_dt_adjustedEpact(10, 1), 1);
  EXPECT_EQ(_dt_adjustedEpact(11, 5), 5);
}

TEST_F(DateTest, RulesIn2024) {
  struct Case {
    dateDescription rule;
    int32_t year, month, day;
  };
  const Case cases[] = {
      {dt_nth_kday{4, 4, 11}, 2024, 11, 28},
      {dt_nth_kday{-1, 1, 5}, 2024, 5, 27},
      {dt_nth_kday{-2, 1, 5}, 2024, 5, 20},
      {dt_nth_kday{-1, 0, 12}, 2024, 12, 29},
      {dt_nth_kday{1, 0, 12}, 2024, 12, 1},
      {dt_nth_kday{1, 7, 12}, 2024, 12, 1},
      {dt_nth_kday{5, 5, 2}, 2024, 3, 1},  // February has four Fridays
      {dt_nth_kday{-1, 1, 0}, 2023, 12, 25},
      {dt_relative(dt_easter{}, -2), 2024, 3, 29},
      {dt_kday_on_or_before(dt_absolut{25, 12}, 0), 2024, 12, 22},
      {dt_relative(dt_absolut{31, 12}, 1), 2025, 1, 1},
      {dt_relative(dt_kday_on_or_before(dt_relative(dt_easter{}, 7), 1), -1), 2024, 3, 31},
      {dt_absolut{29, 2}, 2024, 2, 29},
  };
  for (const Case& c : cases)
    EXPECT_EQ(_dateInYear(2024, c.rule), dateToOffset(c.year, c.month, c.day)) << c.month << "-" << c.day;
  EXPECT_EQ(_dt_LastDayOfMonth(2024, 0), dateToOffset(2023, 12, 31));
  EXPECT_EQ(_dt_LastDayOfMonth(2024, 2), dateToOffset(2024, 2, 29));
  EXPECT_EQ(_dt_kDayOnOrBefore(7, 0), 7);
  EXPECT_EQ(_dt_kDayOnOrBefore(6, 0), 0);
}

TEST_F(DateTest, RulesNamingNoDayRaise) {
  const std::pair<dateDescription, NamedValues> cases[] = {
      {dt_absolut{29, 2}, {{u"Arguments", u""}}},
      {dt_absolut{31, 4}, {{u"Arguments", u""}}},
      {dt_absolut{1, 13}, {{u"Arguments", u""}}},
      {dt_absolut{1, 0}, {{u"Year", u"2023"}, {u"Month", u"0"}}},
      {dt_nth_kday{1, 1, 13}, {{u"Arguments", u""}}},
      {dt_nth_kday{-1, 1, 13}, {{u"Month", u"14"}}},
      {dt_nth_kday{-1, 1, -1}, {{u"Month", u"0"}}},
      {dt_nth_kday{0, 1, 5}, {{u"Arguments", u""}}},
      {dt_relative(dt_absolut{30, 2}, 1), {{u"Arguments", u""}}},
  };
  for (const auto& [rule, values] : cases) {
    zrk::Exception e = raised([&] { _dateInYear(2023, rule); });
    EXPECT_EQ(e.kind(), exception_illegal_month_day.kind);
    EXPECT_EQ(namedValues(e), values);
  }
}

struct Found {
  std::u16string first, second;
  dateOffset day;
  bool operator==(const Found&) const = default;
};

std::vector<Found> holidaysOf(int32_t year, size_t atMost = 100) {
  std::vector<Found> found;
  holiday_nd(year, [&](std::u16string_view first, std::u16string_view second, dateOffset day) {
    found.push_back({std::u16string(first), std::u16string(second), day});
    return found.size() < atMost;
  });
  return found;
}

// The register is process-wide and only grows, so one test tells its whole
// story.
TEST_F(DateTest, TheHolidayRegister) {
  EXPECT_TRUE(holidaysOf(2024).empty());
  EXPECT_FALSE(isHoliday(dateToOffset(2024, 1, 1)));

  addHoliday(u"New Year", u"", dt_absolut{1, 1});
  addHoliday(u"Second of January", u"next year's", dt_relative(dt_absolut{31, 12}, 2));
  addHoliday(u"Leap day", u"l\u00f8rdag?", dt_absolut{29, 2});
  addHoliday(u"Also New Year", u"", dt_absolut{1, 1});

  const std::vector<Found> in2024{{u"New Year", u"", dateToOffset(2024, 1, 1)},
                                  {u"Second of January", u"next year's", dateToOffset(2025, 1, 2)},
                                  {u"Leap day", u"l\u00f8rdag?", dateToOffset(2024, 2, 29)},
                                  {u"Also New Year", u"", dateToOffset(2024, 1, 1)}};
  EXPECT_EQ(holidaysOf(2024), in2024);
  // A walk that stops early never evaluates the entries after it.
  EXPECT_EQ(holidaysOf(2023, 2).size(), 2u);
  EXPECT_EQ(namedValues(raised([] { holidaysOf(2023); })), (NamedValues{{u"Arguments", u""}}));

  // The first registered holiday on the day; rules evaluated in its year.
  EXPECT_EQ(isHoliday(dateToOffset(2024, 1, 1)), (std::pair<std::u16string, std::u16string>{u"New Year", u""}));
  EXPECT_EQ(isHoliday(dateToOffset(2024, 2, 29)),
            (std::pair<std::u16string, std::u16string>{u"Leap day", u"l\u00f8rdag?"}));
  EXPECT_FALSE(isHoliday(dateToOffset(2024, 1, 2)));
  EXPECT_FALSE(isHoliday(dateToOffset(2024, 3, 1)));
  EXPECT_EQ(isHoliday(dateToOffset(2023, 1, 1)), (std::pair<std::u16string, std::u16string>{u"New Year", u""}));
  EXPECT_EQ(raised([] { isHoliday(dateToOffset(2023, 1, 2)); }).kind(), exception_illegal_month_day.kind);
}

}  // namespace
}  // namespace zrk::dt::testing
