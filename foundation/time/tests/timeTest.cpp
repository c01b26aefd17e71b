#include "foundation/time/time.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "platform/fileTime.h"
#include "platform/tests/timeZone.h"

namespace zrk {
namespace {

using platform::testing::TimeZone;

constexpr platform::Moment ticksPerSecond = 10'000'000;
// 2024-03-05 09:07:30.25 UTC.
constexpr platform::Moment march5 = (1709629650LL + 11644473600LL) * ticksPerSecond + 2'500'000;

TEST(Time, LocalFieldsMakeAMomentReadBothWays) {
  TimeZone zone(platform::testing::centralEurope);
  Time t(2024, 3, 5, 10, 7, 30.25);
  EXPECT_EQ(t.moment(), march5);
  EXPECT_EQ(t.getDateAndTime(), (DateAndTime{2024, 3, 5, 10, 7, 30.25}));
  EXPECT_EQ(t.getGmtDateAndTime(), (DateAndTime{2024, 3, 5, 9, 7, 30.25}));
  // Every time is also a GmtTime.
  const GmtTime& gmt = t;
  EXPECT_EQ(gmt.getGmtDateAndTime(), (DateAndTime{2024, 3, 5, 9, 7, 30.25}));
}

TEST(Time, NowIsTheSystemsClock) {
  auto before = static_cast<platform::Moment>(platform::currentFileTime());
  platform::Moment gmt = GmtTime::now().moment();
  platform::Moment local = Time::now().moment();
  auto after = static_cast<platform::Moment>(platform::currentFileTime());
  EXPECT_LE(before, gmt);
  EXPECT_LE(gmt, local);
  EXPECT_LE(local, after);
}

TEST(Time, FieldsOutsideTheScaleRaise) {
  try {
    Time(2'000'000'000, 1, 1, 0, 0, 0.0);
    FAIL() << "no raise";
  } catch (const Exception& e) {
    EXPECT_EQ(e.kind(), u"exception::internal");
  }
}

}  // namespace
}  // namespace zrk
