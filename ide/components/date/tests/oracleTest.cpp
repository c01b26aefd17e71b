// The library against Python's datetime and dateutil, whose tables
// tests/dateOracle.py writes at test time.
#include <cstring>

#include "ide/components/date/tests/dateTesting.h"

namespace zrk::dt::testing {
namespace {

constexpr dateOffset lastDay = 3652059;  // 9999-12-31
constexpr int32_t cycleDays = 146097;    // 400 Gregorian years, a whole number of weeks

struct PythonDay {
  int32_t year, month, day, isoWeekday, isoWeek, isoYear;
};

class DayTable {
 public:
  DayTable() : bytes_(oracleTable("days")) {}
  bool complete() const { return bytes_.size() == static_cast<size_t>(lastDay) * record; }
  PythonDay operator[](dateOffset ordinal) const {
    const auto* r = reinterpret_cast<const unsigned char*>(bytes_.data()) + static_cast<size_t>(ordinal - 1) * record;
    int32_t year = r[0] | r[1] << 8;
    return {year, r[2], r[3], r[4], r[5], year + r[6] - 1};
  }

 private:
  static constexpr size_t record = 7;
  std::vector<char> bytes_;
};

std::vector<int32_t> int32Table(const std::string& mode) {
  std::vector<char> bytes = oracleTable(mode);
  std::vector<int32_t> values(bytes.size() / 4);
  std::memcpy(values.data(), bytes.data(), values.size() * 4);
  return values;
}

// Day numbers are the proleptic Gregorian ordinals: day, calendar fields,
// weekday and ISO week of every day of years 1 to 9999, and back.
TEST_F(DateTest, EveryDayAgreesWithPythonsCalendarAndIsoWeeks) {
  DayTable python;
  ASSERT_TRUE(python.complete());
  int failures = 0;
  std::vector<int32_t> lastDayOfMonth(10000 * 12);  // by (year - 1) * 12 + month - 1
  std::vector<int32_t> weeksOfIsoYear(10000);        // by ISO year - 1
  for (dateOffset day = 1; day <= lastDay; ++day) {
    PythonDay want = python[day];
    DateFields got = offsetToDate(day);
    WeekAndYear week = weekYearToOffset(day);
    bool same = got == DateFields{want.year, want.month, want.isoWeek, want.day, want.isoWeekday} &&
                week == WeekAndYear{want.isoWeek, want.isoYear} && _getDayOfWeek(day) == want.isoWeekday &&
                dateToOffset(want.year, want.month, want.day) == day &&
                (want.isoWeekday != 1 || weekYearToOffset(want.isoWeek, want.isoYear) == day);
    if (!same && ++failures <= 10)
      ADD_FAILURE() << "day " << day << ": Python " << want.year << "-" << want.month << "-" << want.day << " week "
                    << want.isoWeek << " of " << want.isoYear << "; ours " << got.year << "-" << got.month << "-"
                    << got.day << " week " << got.week << " of " << week.year;
    lastDayOfMonth[static_cast<size_t>((want.year - 1) * 12 + want.month - 1)] = want.day;
    weeksOfIsoYear[static_cast<size_t>(want.isoYear - 1)] = want.isoWeek;
  }
  EXPECT_EQ(failures, 0);
  for (int32_t year = 1; year <= 9999; ++year) {
    for (int32_t month = 1; month <= 12; ++month)
      ASSERT_EQ(daysInMonth(year, month), lastDayOfMonth[static_cast<size_t>((year - 1) * 12 + month - 1)])
          << year << "-" << month;
    ASSERT_EQ(isLeapyear(year), lastDayOfMonth[static_cast<size_t>((year - 1) * 12 + 1)] == 29) << year;
    ASSERT_EQ(_weeksInYear(year), weeksOfIsoYear[static_cast<size_t>(year - 1)]) << year;
  }
}

// The calendar repeats every 400 years, week numbers included, so each day
// of years -2000 to 0 reads as the day 2400 years later, which the test
// above holds against Python.
TEST_F(DateTest, DaysBeforeYearOneRepeatTheCycle) {
  const int32_t shift = 6 * cycleDays, years = 2400;
  int failures = 0;
  for (dateOffset day = dt_days_in_passed_years(-2000) + 1; day <= 0; ++day) {
    DateFields later = offsetToDate(day + shift);
    WeekAndYear laterWeek = weekYearToOffset(day + shift);
    bool same = offsetToDate(day) == DateFields{later.year - years, later.month, later.week, later.day, later.weekday} &&
                weekYearToOffset(day) == WeekAndYear{laterWeek.week, laterWeek.year - years} &&
                dateToOffset(later.year - years, later.month, later.day) == day;
    if (!same && ++failures <= 10) ADD_FAILURE() << "day " << day;
  }
  EXPECT_EQ(failures, 0);
}

// Calendar months against dateutil's relativedelta(months=n), n from -30
// to 30, for every day of 2000 to 2030.
TEST_F(DateTest, MonthArithmeticAgreesWithRelativedelta) {
  std::vector<int32_t> python = int32Table("months");
  const dateOffset first = dateToOffset(2000, 1, 1), last = dateToOffset(2030, 12, 31);
  ASSERT_EQ(python.size(), static_cast<size_t>(last - first + 1) * 61);
  int failures = 0;
  size_t at = 0;
  for (dateOffset day = first; day <= last; ++day)
    for (int32_t months = -30; months <= 30; ++months, ++at) {
      dateOffset got = _addMonthToDate(day, months);
      if ((got != python[at] || _monthSubtractDate(got, day) != months) && ++failures <= 10)
        ADD_FAILURE() << "day " << day << " + " << months << " months: Python " << python[at] << ", ours " << got;
    }
  EXPECT_EQ(failures, 0);
}

// Easter Sunday against dateutil's Western Easter, 1583 to 4099.
TEST_F(DateTest, EasterAgreesWithDateutil) {
  std::vector<int32_t> python = int32Table("easter");
  ASSERT_EQ(python.size(), 4099u - 1583u + 1u);
  for (int32_t year = 1583; year <= 4099; ++year)
    ASSERT_EQ(_dateOfEaster(year), python[static_cast<size_t>(year - 1583)]) << year;
}

}  // namespace
}  // namespace zrk::dt::testing
