// Reading texts by formats, the entry points over the parser, and the
// agreement with Python's strptime.
#include <cstdlib>
#include <sstream>
#include <string>

#include "foundation/ustring.h"
#include "ide/components/date/tests/dateTesting.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace zrk::dt::testing {
namespace {

constexpr dateOffset march5 = 738950;

void pinClock() {
  clock([] { return march5At0907; });
}

minutOffset at(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0) {
  return minToOffset(year, month, day, hour, minute);
}

TEST_F(DateTest, ReadsByFormat) {
  pinClock();
  struct Case {
    std::u16string_view text, format;
    minutOffset want;
  };
  const Case cases[] = {
      {u"24122023", u"%DD%MD%YL", at(2023, 12, 24)},
      {u"24.12.2023x", u"%DD.%MD.%YL*", at(2023, 12, 24)},
      {u"24.12.2023", u"%DD.%MD.%YL*", at(2023, 12, 24)},
      {u"anything", u"*", at(2024, 3, 5)},
      {u"", u"*", at(2024, 3, 5)},
      {u"", u"", at(2024, 3, 5)},
      {u"a*b", u"a*b", at(2024, 3, 5)},  // "*" inside a format is a literal
      {u"24dec2023", u"%DD%Mn%YL", at(2023, 12, 24)},
      {u"1/5/2024", u"%Md/%Dd/%YL", at(2024, 1, 5)},
      {u"15/12/2024", u"%Dd/%Md/%YL", at(2024, 12, 15)},
      {u"March 05 2024", u"%Mnch %DD %YL", at(2024, 3, 5)},
      {u"9AM 01012024", u"%hh%TtM %DD%MD%YL", at(2024, 1, 1, 9)},
      {u"7:30 pm 01012024", u"%hh:%MM %TT %DD%MD%YL", at(2024, 1, 1, 19, 30)},
      {u"12:05 AM 01012024", u"%hH:%MM %TT %DD%MD%YL", at(2024, 1, 1, 0, 5)},
      {u"0103April2024", u"%DD%MD%MN%YL", at(2024, 4, 1)},  // the value read last wins
      {u"Tuesday 10 2024", u"%DN %WD %YL", at(2024, 3, 5)},
      {u"tue 2024", u"%Dn %YL", at(2024, 2, 27)},  // the last Tuesday before today
      {u"07 1 1", u"%YS %Md %Dd", at(2007, 1, 1)},
      {u"7 1 1", u"%Ys %Md %Dd", at(2007, 1, 1)},
      {u"2024 24", u"%YW %Yw", at(2024, 3, 5)},  // week-based year equal to this year
  };
  for (const Case& c : cases) EXPECT_EQ(minstrToOffset(c.text, c.format), c.want) << toUtf8Lossy(c.format);
}

TEST_F(DateTest, NamesAndMarkersIgnoreCaseInTheLocale) {
  pinClock();
  setLocale(u"danish");
  EXPECT_EQ(datestrToOffset(u"05 MARTS 2024", u"%DD %MN %YL"), march5);
  EXPECT_EQ(datestrToOffset(u"L\u00d8RDAG 2024", u"%DN %YL"), march5 - 3);  // the last Saturday before today
  EXPECT_EQ(datestrToOffset(u"l\u00f8rdag 2024", u"%DN %YL"), march5 - 3);
}

TEST_F(DateTest, TextsThatDoNotMatch) {
  pinClock();
  struct Case {
    std::u16string_view text, format;
  };
  const Case cases[] = {
      {u"2412202", u"%DD%MD%YL"},      // the year code finds three characters
      {u"24.12.2023x", u"%DD.%MD.%YL"},  // text left over
      {u"24dec2023", u"%DDDec%YL"},      // literals compare exactly
      {u"ab", u"%YS"},
      {u"x", u""},
      {u"-1012024", u"%DD%MD%YL"},  // no sign
      {u"y", u"x%Q1"},              // the literal fails before the bad code is reached
  };
  for (const Case& c : cases) {
    zrk::Exception e = raised([&] { minstrToOffset(c.text, c.format); });
    EXPECT_EQ(e.kind(), exception_illegal_source_string.kind);
    std::u16string description = u"the string '" + std::u16string(c.text) +
                                 u"' does not match the formatstring: '" + std::u16string(c.format) + u"'";
    EXPECT_EQ(namedValues(e), (NamedValues{{u"Description", description}})) << toUtf8Lossy(c.format);
  }
  // A name code that finds no name raises at once.
  zrk::Exception e = raised([] { minstrToOffset(u"Mar 05 2024", u"%MN %DD %YL"); });
  EXPECT_EQ(e.kind(), exception_illegal_source_string.kind);
  EXPECT_EQ(e.extra(zrk::extraName::errorDescription), u"Illegal source string");
  EXPECT_EQ(namedValues(e), (NamedValues{{u"Arguments", u""}}));
}

TEST_F(DateTest, IllegalFormatCodes) {
  struct Case {
    std::u16string_view text, format, name, value;
  };
  const Case cases[] = {
      {u"24xx", u"%DD%Q1", u"FormatCode", u"Q1"},
      {u"24", u"%DD%", u"Arguments", u"%"},
      {u"24", u"%DD%%", u"Arguments", u"%%"},
      {u"", u"%Q1%DD", u"FormatCode", u"Q1"},  // whatever the text holds
      {u"24", u"%DD%%D", u"FormatCode", u"%D"},
  };
  for (const Case& c : cases) {
    zrk::Exception e = raised([&] { minstrToOffset(c.text, c.format); });
    EXPECT_EQ(e.kind(), exception_illegal_formatcode.kind);
    EXPECT_EQ(e.extra(zrk::extraName::errorDescription), u"Illegal formatcode");
    EXPECT_EQ(namedValues(e), (NamedValues{{std::u16string(c.name), std::u16string(c.value)}}))
        << toUtf8Lossy(c.format);
  }
}

TEST_F(DateTest, ParserNeverTakesAReadingBack) {
  dateParser shortText(u"%Dd%MD", u"112", {}, {});
  EXPECT_FALSE(shortText.parseFormat(u"112", u"%Dd%MD"));
  dateParser fits(u"%Dd%MD", u"1012", {}, {});
  EXPECT_TRUE(fits.parseFormat(u"1012", u"%Dd%MD"));
  EXPECT_EQ(fits.day_in(), 10);
  EXPECT_EQ(fits.month_in(), 12);
  EXPECT_FALSE(fits.year_in());
  // The first name that fits is final, even where a later one is longer.
  setLocale(u"english");
  dt_shortmonthlist({u"Ma", u"Mar"});
  dateParser names(u"%Mn", u"Mar", {}, {});
  EXPECT_FALSE(names.parseFormat(u"Mar", u"%Mn"));
  EXPECT_EQ(names.month_in(), 1);
  EXPECT_TRUE(names.parseFormat(u"Mar", u"%Mnr"));
}

TEST_F(DateTest, PartStoreKeepsOnePairPerKey) {
  dateParser parser(u"", u"", {}, {});
  parser.save(u"M", 3);
  parser.save(u"MM", 7);
  parser.save(u"M", 4);
  EXPECT_EQ(parser.month_in(), 4);
  EXPECT_EQ(parser.minute_in(), 7);
  EXPECT_FALSE(parser.hour_in());
}

TEST_F(DateTest, ValidRangeErrorsInTheirOrder) {
  struct Case {
    dateOffset start, end;
    const ExceptionKind& kind;
  };
  const Case cases[] = {
      {0, 0, exception_illegal_offset},
      {0, -5, exception_illegal_offset},
      {10, 0, exception_illegal_offset},
      {10, 5, exception_err_invalidPeriod},
  };
  for (const Case& c : cases) {
    zrk::Exception e = raised([&] { minstrToOffset(u"24122023", u"%DD%MD%YL", c.start, c.end); });
    EXPECT_EQ(e.kind(), c.kind.kind);
    EXPECT_EQ(e.extra(zrk::extraName::errorDescription), c.kind.description);
    EXPECT_EQ(namedValues(e), (NamedValues{{u"Arguments", u""}}));
  }
  dateOffset christmas = dateToOffset(2023, 12, 24);
  EXPECT_EQ(datestrToOffset(u"24122023", u"%DD%MD%YL", christmas, christmas), christmas);
  EXPECT_EQ(raised([&] { datestrToOffset(u"25122023", u"%DD%MD%YL", christmas, christmas); }).kind(),
            exception_err_dateOutsidePeriod.kind);
}

TEST_F(DateTest, TimeTexts) {
  pinClock();
  EXPECT_EQ(timestrToOffset(u"0930"), 570);
  EXPECT_EQ(timestrToOffset(u"0930 and more"), 570);
  EXPECT_EQ(timestrToOffset(u"9930"), 5970);  // no range checks on the direct path
  EXPECT_EQ(timestrToOffset(u"09:30", u"%HH:%MM"), 570);
  EXPECT_EQ(timestrToOffset(u"24:00", dtEnd, u"%HH:%MM"), 1440);
  EXPECT_EQ(timestrToOffset(u"24:00", dtStart, u"%HH:%MM"), 0);
  zrk::Exception e = raised([] { timestrToOffset(u"093"); });
  EXPECT_EQ(e.kind(), u"string_exception::outOfBoundaries");
  auto error = ZRK::Kernel::testing::raisedBy([] { _stringToTime(u"0x30"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), 322u);
  // The parser path raises the library's errors instead.
  EXPECT_EQ(raised([] { timestrToOffset(u"9:30", u"%HH:%MM"); }).kind(), exception_illegal_source_string.kind);
}

TEST_F(DateTest, TextConveniences) {
  pinClock();
  EXPECT_EQ(getDate(), u"05032024");
  EXPECT_EQ(getDate(u"%YL-%MD-%DD"), u"2024-03-05");
  EXPECT_EQ(addMonth(u"31012024", 1), u"29022024");
  EXPECT_EQ(addMonth(u"31012024", -2), u"30112023");
  EXPECT_EQ(minsDateTimeStr(u"24122023", u"0930"), at(2023, 12, 24, 9, 30));
  setDefaultDateFormat(u"%YL-%MD-%DD");
  EXPECT_EQ(addMonth(u"2024-01-31", 13), u"2025-02-28");
}

TEST_F(DateTest, LegalDateKeepsTheLastError) {
  pinClock();
  while (dateGetError()) {
  }
  EXPECT_FALSE(dateGetError());
  EXPECT_FALSE(legalDate(u"31042024"));
  EXPECT_TRUE(legalDate(u"30042024"));  // a success leaves the error in place
  auto error = dateGetError();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->description, u"Contradictory information");
  EXPECT_EQ(error->traceId.kind(), exception_contradictory_info.kind);
  EXPECT_FALSE(dateGetError());
  EXPECT_FALSE(legalDate(u"2024", u"%YL%"));
  error = dateGetError();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->description, u"Illegal formatcode");
  EXPECT_TRUE(legalDate(u"2024-03-05", u"%YL-%MD-%DD"));
  EXPECT_FALSE(dateGetError());
}

// Python writes random dates and times with numeric formats and reads them
// back with strptime; the parser reads the same texts.
TEST_F(DateTest, AgreesWithPythonsStrptime) {
  pinClock();
  static constexpr std::u16string_view formats[] = {u"%DD.%MD.%YL %HH:%MM", u"%YL%MD%DD", u"%Dd/%Md/%YL %hh:%MM %TT"};
  std::vector<char> table = oracleTable("strptime");
  std::istringstream lines(std::string(table.begin(), table.end()));
  std::string line;
  int rows = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int format;
    long long minutes;
    std::string text;
    fields >> format >> minutes;
    fields.ignore(1);
    std::getline(fields, text);
    std::u16string wide(text.begin(), text.end());
    EXPECT_EQ(minstrToOffset(wide, formats[format]), minutes) << text;
    ++rows;
  }
  EXPECT_EQ(rows, 30000);
}

}  // namespace
}  // namespace zrk::dt::testing
