#include "ide/components/date/tests/dateTesting.h"
#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/processorException.h"

namespace zrk::dt::testing {
namespace {

using ZRK::Kernel::testing::raisedBy;
using ZRK::Kernel::testing::raisedCode;

constexpr dateOffset march5 = 738950;  // a Tuesday
constexpr minutOffset march6Midnight = (march5 + 1) * 1440;

struct Written {
  minutOffset minutes;
  std::u16string format;
  std::u16string text;
};

TEST_F(DateTest, WritingMinuteCounts) {
  const Written cases[] = {
      {march5At0907, u"%DD.%MD.%YL %HH:%MM", u"05.03.2024 09:07"},
      {march5At0907, u"%Dd/%Md/%Ys %hh:%MM %TT", u"5/3/24 9:07 AM"},
      {march5At0907, u"%DN %Dn %Dc, %MN %Mn", u"Tuesday Tue T, March Mar"},
      {march5At0907, u"%%DD", u"%05"},
      {march5At0907, u"%dd %D", u"%dd %D"},
      {march5At0907, u"%WD %Wd %YW %Yw|%Hh %hH %Mm %Tt", u"10 10 2024 24|9 09 7 A"},
      {march5At0907, u"100% %Y%MM%", u"100% %Y07%"},
      {march5At0907, u"", u""},
      {dateToOffset(2005, 1, 9) * 1440, u"%Ys %YS %WD %YW", u"5 05 01 2005"},
      {dateToOffset(2005, 1, 2) * 1440, u"%YL %WD %YW %Yw", u"2005 53 2004 04"},
      {dateToOffset(-5, 6, 1) * 1440, u"%YL %YS %Ys", u"-005 95 95"},
      {march5 * 1440, u"%HH %hh %hH %TT %Tt", u"00 12 12 AM A"},
      {march5 * 1440 + 12 * 60, u"%HH %hh %TT", u"12 12 PM"},
      {march5 * 1440 + 13 * 60, u"%hh %TT", u"1 PM"},
      {march6Midnight, u"%DD %HH:%MM %hH %TT", u"06 00:00 12 AM"},
  };
  for (const Written& c : cases) EXPECT_EQ(minoffsetToStr(c.minutes, c.format), c.text) << c.minutes;
}

TEST_F(DateTest, TheMidnightThatEndsADay) {
  EXPECT_EQ(minoffsetToStr(march6Midnight, dtEnd, u"%DD %HH:%MM %hH %TT"), u"05 24:00 12 PM");
  EXPECT_EQ(minoffsetToStr(march6Midnight, dtStart, u"%DD %HH:%MM"), u"06 00:00");
  EXPECT_EQ(timeoffsetToStr(0, dtEnd, u"%HH:%MM"), u"24:00");
  EXPECT_EQ(timeoffsetToStr(0, dtStart, u"%HH:%MM"), u"00:00");
  EXPECT_EQ(_dt_make_timestr(march6Midnight + 1, dtEnd, u"%DD %HH:%MM"), u"06 00:01");
}

TEST_F(DateTest, EntryPointsAndTheirDefaults) {
  EXPECT_EQ(minoffsetToStr(march5At0907), u"050320240907");
  EXPECT_EQ(_formatMins(march5At0907), u"050320240907");
  EXPECT_EQ(dateoffsetToStr(march5), u"05032024");
  EXPECT_EQ(_formatDate(march5), u"05032024");
  EXPECT_EQ(timeoffsetToStr(547), u"0907");
  EXPECT_EQ(minsDateTimeStr(march5At0907), (std::pair<std::u16string, std::u16string>{u"05032024", u"0907"}));
  // The debugger's formats.
  EXPECT_EQ(_formatDate(march5, u"%YL-%MD-%DD"), u"2024-03-05");
  EXPECT_EQ(_formatMins(march5At0907, u"%YL-%MD-%DD %HH:%MM"), u"2024-03-05 09:07");
  EXPECT_EQ(timeoffsetToStr(547, u"%HH:%MM"), u"09:07");
  // A time writes the fields of day 1, or of day 1000 with a reading.
  EXPECT_EQ(timeoffsetToStr(547, u"%YL-%MD-%DD"), u"0001-01-01");
  EXPECT_EQ(timeoffsetToStr(547, dtStart, u"%YL-%MD-%DD"), u"0003-09-27");
  setDefaultDateFormat(u"%YL-%MD-%DD");
  setDefaultTimeFormat(u"%Hh.%MM");
  setDefaultDateTimeFormat(u"%Dd/%Md");
  EXPECT_EQ(minsDateTimeStr(march5At0907), (std::pair<std::u16string, std::u16string>{u"2024-03-05", u"9.07"}));
  EXPECT_EQ(minoffsetToStr(march5At0907), u"5/3");
}

// Numbers are never cut and pad after their sign.
TEST_F(DateTest, NumbersInFields) {
  const std::tuple<int32_t, int32_t, std::u16string> cases[] = {
      {5, 2, u"05"},         {12345, 4, u"12345"}, {-5, 4, u"-005"}, {-12345, 4, u"-12345"},
      {7, 0, u"7"},          {0, 4, u"0000"},      {-2147483647 - 1, 12, u"-02147483648"},
  };
  for (const auto& [value, width, text] : cases) EXPECT_EQ(dt_int_to_str(value, width), text) << value;
  const std::pair<int32_t, int32_t> twelve[] = {{0, 12}, {1, 1}, {11, 11}, {12, 12}, {13, 1}, {23, 11}, {24, 12}};
  for (auto [hour, h12] : twelve) EXPECT_EQ(dt_get_H12(hour), h12) << hour;
  EXPECT_EQ(dt_get_AM_PM(11), 1);
  EXPECT_EQ(dt_get_AM_PM(12), 2);
  EXPECT_EQ(dt_get_AM_PM(24), 2);
}

TEST_F(DateTest, WeekdayNamesKeepTheirDayWhateverTheFirstDay) {
  dateFirstDayOfWeek(7);
  minutOffset monday = (march5 - 1) * 1440;
  EXPECT_EQ(minoffsetToStr(monday, u"%DN %Dn %Dc"), u"Monday Mon M");
  for (int32_t first = 1; first <= 7; ++first) {
    dateFirstDayOfWeek(first);
    EXPECT_EQ(minoffsetToStr(march5At0907, u"%DN"), u"Tuesday") << first;
  }
}

TEST_F(DateTest, RelativeCodes) {
  // With the initial settings "%DR" and "%AR" write the day number.
  EXPECT_EQ(minoffsetToStr(march5At0907, u"%DR %AR %WR"), u"738950 738950 105565");
  dateRelativeFormat(1440, 480);
  dateRelative_list({u"Early", u"Late", u"Night"});
  const std::pair<minutOffset, std::u16string> shifts[] = {
      {1440, u"Early"}, {1920, u"Late"}, {2400, u"Night"}, {2880, u"Early"}, {1439, u"Night"}};
  for (const auto& [minutes, name] : shifts) EXPECT_EQ(minoffsetToStr(minutes, u"%DR"), name) << minutes;
  dateRelative_list({});
  EXPECT_EQ(minoffsetToStr(2400, u"%DR"), u"3");
  dayRelativeFormat(2880);
  weekRelativeFormat(2880);
  EXPECT_EQ(minoffsetToStr(2879, u"%AR %WR"), u"0 0");
}

TEST_F(DateTest, WritingRaises) {
  // Near the start of the minute range the relative codes overflow.
  auto overflow = raisedBy([] { minoffsetToStr(-2147483647, u"%DD %AR"); });
  ASSERT_TRUE(overflow);
  EXPECT_EQ(overflow->code(), ZRK::RunTime::processorExceptionError);
  EXPECT_EQ(minoffsetToStr(-2147483647, u"%HH:%MM"), u"21:53");
  EXPECT_EQ(raisedCode([] { dateoffsetToStr(1491309); }), ZRK::RunTime::processorExceptionError);

  dt_monthlist({u"January"});
  zrk::Exception shortList = raised([] { minoffsetToStr(march5At0907, u"%YL %MN"); });
  EXPECT_EQ(shortList.kind(), u"exception::internal");
  EXPECT_EQ(shortList.extra(zrk::extraName::arguments), u"N = 2");
  EXPECT_EQ(minoffsetToStr(march5At0907, u"%YL %Mn"), u"2024 Mar");

  dt_daylist({u"Monday", u"", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"});
  EXPECT_EQ(minoffsetToStr(march5At0907, u"[%DN]"), u"[]");
  EXPECT_EQ(raised([] { minoffsetToStr(march5At0907, u"%Dc"); }).kind(), u"string_exception::outOfBoundaries");
}

TEST_F(DateTest, WindowsPictures) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"dd/MM/yyyy", u"%DD/%MD/%YL"},
      {u"dddd, d. MMMM yyyy", u"%DN, %Dd. %MN %YL"},
      {u"yyy", u"%YS%Ys"},
      {u"yyyyy", u"%YL%Ys"},
      {u"HH:mm:ss", u"%HH:%MM:ss"},
      {u"h 'o''clock' tt", u"%hh o'clock %TT"},
      {u"'unterminated", u"unterminated"},
      {u"dd''MM", u"%DD%MD"},
      {u"MMMMM ddddd ttt mmm", u"%MN%Md %DN%Dd %TT%Tt %MM%Mm"},
      {u"H:m y", u"%Hh:%Mm %Ys"},
      {u"'a''", u"a'"},
      {u"ggg 100%", u"ggg 100%"},
      {u"", u""},
  };
  for (const auto& [picture, format] : cases) EXPECT_EQ(_winToStr(picture), format);
  EXPECT_EQ(dt_convert_format(u"MMM"), u"%Mn");
  EXPECT_FALSE(dt_convert_format(u"yyy"));
  EXPECT_FALSE(dt_convert_format(u"s"));
}

}  // namespace
}  // namespace zrk::dt::testing
