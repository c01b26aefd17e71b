#include "ide/components/date/tests/dateTesting.h"
#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/processorException.h"

namespace zrk::dt::testing {
namespace {

using ZRK::Kernel::testing::raisedBy;

constexpr dateOffset march5 = 738950;

TEST_F(DateTest, TimesOfDay) {
  EXPECT_EQ(timeToOffset(9, 7), 547);
  EXPECT_EQ(timeToOffset(25, 75), 1575);  // no range checks
  EXPECT_EQ(offsetToTime(547), (TimeFields{9, 7}));
  EXPECT_EQ(offsetToTime(1440), (TimeFields{24, 0}));
  EXPECT_EQ(offsetToTime(-1), (TimeFields{-1, 59}));
}

TEST_F(DateTest, SplittingMinuteCounts) {
  struct Case {
    minutOffset minutes;
    DayAndTime start, end;
  };
  const Case cases[] = {
      {-1, {-1, 1439}, {-1, 1439}},
      {0, {0, 0}, {-1, 1440}},
      {1441, {1, 1}, {1, 1}},
      {march5 * 1440, {march5, 0}, {march5 - 1, 1440}},
      {march5 * 1440 + 547, {march5, 547}, {march5, 547}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(minsDateTime(c.minutes), c.start) << c.minutes;
    EXPECT_EQ(minsDateTime(dtStart, c.minutes), c.start) << c.minutes;
    EXPECT_EQ(ldt_start_end_min_to_day(dtEnd, c.minutes), c.end) << c.minutes;
    EXPECT_EQ(minsDateTime(c.start.day, c.start.time), c.minutes);
    EXPECT_EQ(minsDateTime(dtEnd, c.end.day, c.end.time), c.minutes);
  }
  EXPECT_EQ(offsetToMin(march5 * 1440), (MinuteFields{offsetToDate(march5), {0, 0}}));
  EXPECT_EQ(offsetToMin(march5 * 1440, dtEnd), (MinuteFields{offsetToDate(march5 - 1), {24, 0}}));
  EXPECT_EQ(offsetToMin(march5 * 1440 + 547, dtEnd), (MinuteFields{offsetToDate(march5), {9, 7}}));
}

TEST_F(DateTest, MinuteCountsFromFieldsCarryHoursAndMinutes) {
  EXPECT_EQ(minToOffset(2024, 3, 5, 9, 7), march5At0907);
  EXPECT_EQ(minToOffset(2024, 3, 5, 24, 0), minToOffset(2024, 3, 6, 0, 0));
  EXPECT_EQ(minToOffset(2024, 3, 5, 8, 67), march5At0907);
  EXPECT_EQ(namedValues(raised([] { minToOffset(2024, 2, 30, 0, 0); })), (NamedValues{{u"Arguments", u""}}));
}

// The minute range ends at 4084-01-23 02:07 and begins at 21:53 of the day
// as far before day 0; that day's minutes split, but building them from
// fields overflows in the day's midnight.
TEST_F(DateTest, TheEndsOfTheMinuteRange) {
  EXPECT_EQ(minToOffset(4084, 1, 23, 2, 7), 2147483647);
  EXPECT_EQ(offsetToMin(-2147483647), (MinuteFields{offsetToDate(-1491309), {21, 53}}));
  EXPECT_EQ(minsDateTime(-1491308, 0), -2147483520);
  for (auto call : {+[] { minToOffset(4084, 1, 24, 2, 7); }, +[] { minToOffset(4084, 1, 23, 2, 8); },
                    +[] { minsDateTime(1491309, 0); }, +[] { minsDateTime(-1491309, 1313); }}) {
    auto e = raisedBy(call);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), ZRK::RunTime::processorExceptionError);
    EXPECT_EQ(e->description(), u"Integral overflow");
  }
}

// -2147483648 is no value of the three types: computing it raises the range
// error, naming the type.
TEST_F(DateTest, TheSmallestIntegerIsOutOfRange) {
  const std::pair<std::function<void()>, std::u16string> cases[] = {
      {[] { timeToOffset(-35791394, -8); }, u"dt::timeOffset"},
      {[] { minsDateTime(-1491308, -128); }, u"dt::minutOffset"},
      {[] { _dt_kDayOnOrBefore(-2147483647, -2); }, u"dt::dateOffset"},
  };
  for (const auto& [call, domain] : cases) {
    auto e = raisedBy(call);
    ASSERT_TRUE(e) << std::string(domain.begin(), domain.end());
    EXPECT_EQ(e->code(), 302u);
    EXPECT_NE(e->description().find(u"'-2147483648'"), std::u16string::npos);
    EXPECT_NE(e->description().find(domain), std::u16string::npos);
  }
}

}  // namespace
}  // namespace zrk::dt::testing
