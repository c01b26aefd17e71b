#include "ide/components/date/tests/dateTesting.h"

namespace zrk::dt::testing {
namespace {

constexpr dateOffset march5 = 738950;
constexpr minutOffset saturdayMarch9 = (march5 + 4) * 1440;

TEST_F(DateTest, InitialSettings) {
  EXPECT_EQ(dateoffsetToStr(march5), u"05032024");
  EXPECT_EQ(minoffsetToStr(saturdayMarch9, u"%DN %MN"), u"Saturday March");
  EXPECT_EQ(dt_monthlist().size(), 12u);
  EXPECT_EQ(dt_shortdaylist().back(), u"Sun");
  EXPECT_EQ(getTimemarker(), (Markers{u"AM", u"PM"}));
  EXPECT_EQ(getTimeShortmarker(), (Markers{u"A", u"P"}));
  EXPECT_EQ(dateRelativeFormat(), (RelativePeriod{1440, 1440}));
  EXPECT_EQ(dayRelativeFormat(), 1440);
  EXPECT_EQ(weekRelativeFormat(), 1440);
  EXPECT_TRUE(dateRelative_list().empty());
  EXPECT_EQ(dateFirstDayOfWeek(), 1);
  EXPECT_EQ(dt_guessDayOffset(), -1);
  EXPECT_EQ(dt_2digit_year_relative_pivot(), 20);
}

TEST_F(DateTest, Locales) {
  setLocale(u"danish");
  EXPECT_EQ(minoffsetToStr(saturdayMarch9, u"%DN %Dn %MN %Mn"), u"l\u00f8rdag l\u00f8 marts mar");
  EXPECT_EQ(dt_daylist().front(), u"mandag");
  zrk::Exception e = raised([] { setLocale(u"English"); });
  EXPECT_EQ(e.kind(), u"exception::internal");
  EXPECT_EQ(e.extra(zrk::extraName::errorDescription), u"Internal run-time exception occurred");
  EXPECT_EQ(namedValues(e), (NamedValues{{u"Arguments", u"unknown Locale: English"}}));
  EXPECT_EQ(dt_monthlist().front(), u"januar");
  // A locale changes the names only.
  setTimemarker(u"fm", u"em");
  setLocale(u"english");
  EXPECT_EQ(minoffsetToStr(saturdayMarch9, u"%DN %MN %TT"), u"Saturday March fm");
}

TEST_F(DateTest, MarkersReplaceEmptyTexts) {
  setTimemarker(u"", u"pm");
  EXPECT_EQ(getTimemarker(), (Markers{u"AM", u"pm"}));
  setTimemarker(u"", u"");
  EXPECT_EQ(getTimemarker(), (Markers{u"AM", u"PM"}));
  setTimeShortmarker(u"a", u"");
  EXPECT_EQ(getTimeShortmarker(), (Markers{u"a", u"P"}));
  EXPECT_EQ(minoffsetToStr(march5At0907, u"%Tt %TT"), u"a AM");
}

TEST_F(DateTest, RelativeFormatCorrections) {
  const nameList names{u"Early", u"Late"};
  struct Case {
    minutOffset start, period;
    RelativePeriod stored;
    bool keepsNames;
  };
  const Case cases[] = {
      {0, 60, {1440, 60}, false},
      {2000, 0, {2000, 1440}, false},
      {1439, -5, {1440, 1440}, false},
      {2000, 60, {2000, 60}, true},
  };
  for (const Case& c : cases) {
    dateRelative_list(names);
    dateRelativeFormat(c.start, c.period);
    EXPECT_EQ(dateRelativeFormat(), c.stored) << c.start << " " << c.period;
    EXPECT_EQ(dateRelative_list(), c.keepsNames ? names : nameList{}) << c.start << " " << c.period;
  }
}

TEST_F(DateTest, PropertiesKeepWhatTheyAreGiven) {
  for (int32_t ignored : {0, 8, -1}) {
    dateFirstDayOfWeek(ignored);
    EXPECT_EQ(dateFirstDayOfWeek(), 1) << ignored;
  }
  dateFirstDayOfWeek(7);
  EXPECT_EQ(dateFirstDayOfWeek(), 7);
  dayRelativeFormat(-5);
  EXPECT_EQ(dayRelativeFormat(), -5);
  dt_guessDayOffset(3);
  EXPECT_EQ(dt_guessDayOffset(), 3);
  dt_shortmonthlist({u"x"});
  EXPECT_EQ(dt_shortmonthlist(), nameList{u"x"});
  clockFunction pinned = [] { return march5At0907; };
  clock(pinned);
  EXPECT_EQ(clock()(), march5At0907);
}

TEST_F(DateTest, TwoDigitYearPivot) {
  clock([] { return march5At0907; });
  EXPECT_EQ(dt_2digit_year_pivot(), 44);
  // Kept once computed, whatever the clock says later.
  clock([] { return minToOffset(2030, 1, 1, 0, 0); });
  EXPECT_EQ(dt_2digit_year_pivot(), 44);
  clock([] { return march5At0907; });
  dt_2digit_year_relative_pivot(0);
  EXPECT_EQ(dt_2digit_year_pivot(), 24);
  dt_2digit_year_relative_pivot(20);
  EXPECT_EQ(dt_2digit_year_pivot(), 44);
  dt_2digit_year_relative_pivot(-2100);
  EXPECT_EQ(dt_2digit_year_pivot(), 24);
  // A clock that raises makes the first read raise.
  dt_2digit_year_relative_pivot(20);
  clock([]() -> minutOffset { throw zrk::Exception(u"test::stoppedClock"); });
  EXPECT_EQ(raised([] { dt_2digit_year_pivot(); }).kind(), u"test::stoppedClock");
}

}  // namespace
}  // namespace zrk::dt::testing
