#include "ide/components/date/tests/dateTesting.h"
#include "platform/tests/timeZone.h"

namespace zrk::dt::testing {
namespace {

using platform::testing::TimeZone;

// Five and a half hours east of UTC, without summer time.
constexpr const char* indiaTime = "IST-5:30";

TEST_F(DateTest, TheClockSettingIsAskedAtEachCall) {
  clock([] { return march5At0907; });
  EXPECT_EQ(getMinutOffsetNow(), march5At0907);
  EXPECT_EQ(getDateOffsetNow(), 738950);
  EXPECT_EQ(getTimeOffsetNow(), 547);
  int calls = 0;
  clock([&calls] { return 1440 + ++calls; });
  EXPECT_EQ(getMinutOffsetNow(), 1441);
  EXPECT_EQ(getTimeOffsetNow(), 2);
  clock([]() -> minutOffset { throw zrk::Exception(u"test::stoppedClock"); });
  EXPECT_EQ(raised([] { getDateOffsetNow(); }).kind(), u"test::stoppedClock");
}

// The machine clock reads local time, the UTC clock does not; a minute may
// turn between two readings.
TEST_F(DateTest, MachineAndUtcClocks) {
  TimeZone zone(indiaTime);
  minutOffset utc = _utcClock();
  minutOffset local = _machineClock();
  EXPECT_GE(local - utc, 330);
  EXPECT_LE(local - utc, 331);
  DateAndTime gmt = zrk::GmtTime::now().getGmtDateAndTime();
  minutOffset fromFoundation = minToOffset(gmt.year, gmt.month, gmt.day, gmt.hour, gmt.minute);
  EXPECT_GE(fromFoundation - utc, 0);
  EXPECT_LE(fromFoundation - utc, 1);
  clock(_utcClock);
  EXPECT_LE(getMinutOffsetNow() - utc, 1);
}

TEST_F(DateTest, TimeObjectsCarryTheLocalFields) {
  TimeZone zone(indiaTime);
  zrk::Time time = _minutOffsetToTime(march5At0907);
  EXPECT_EQ(time.getDateAndTime(), (DateAndTime{2024, 3, 5, 9, 7, 0.0}));
  EXPECT_EQ(time.getGmtDateAndTime(), (DateAndTime{2024, 3, 5, 3, 37, 0.0}));
  EXPECT_EQ(_timeToMinutOffset(time), march5At0907);
  // Seconds are dropped, not rounded.
  EXPECT_EQ(_timeToMinutOffset(zrk::Time(2024, 3, 5, 9, 7, 59.9)), march5At0907);
  clock([] { return march5At0907 + 1; });
  EXPECT_EQ(_timeToMinutOffset(_clockAsTime()), march5At0907 + 1);
}

// A formatter that reads moments one hour east of UTC.
class OneHourEast : public zrk::TimeFormatter {
 public:
  static constexpr platform::Moment ticksPerMinute = 600'000'000;

  zrk::DateAndTime getDateAndTime(const zrk::GmtTime& time) const override {
    auto minutes = static_cast<minutOffset>(time.moment() / ticksPerMinute + epoch() + 60);
    MinuteFields f = offsetToMin(minutes);
    return {f.date.year, f.date.month, f.date.day, f.time.hour, f.time.minute, 0.0};
  }
  void setDateAndTime(zrk::GmtTime& time, int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                      double) const override {
    time.setMoment((minToOffset(year, month, day, hour, minute) - epoch() - 60) * ticksPerMinute);
  }

 private:
  // The minute count of the moment scale's start, 1601-01-01 00:00 UTC.
  static platform::Moment epoch() { return minToOffset(1601, 1, 1, 0, 0); }
};

TEST_F(DateTest, TimeObjectsThroughAFormatter) {
  TimeZone zone(indiaTime);
  OneHourEast formatter;
  zrk::Time time = _minutOffsetToTime(formatter, march5At0907);
  EXPECT_EQ(time.getGmtDateAndTime(), (DateAndTime{2024, 3, 5, 8, 7, 0.0}));
  EXPECT_EQ(_timeToMinutOffset(formatter, time), march5At0907);
  EXPECT_EQ(_timeToMinutOffset(time), march5At0907 + 330 - 60);
}

}  // namespace
}  // namespace zrk::dt::testing
