#include "foundation/time/time.h"

#include <cmath>

#include "foundation/exception.h"
#include "platform/fileTime.h"

namespace zrk {
namespace {

constexpr double ticksPerSecond = 1e7;

DateAndTime dateAndTimeOf(const platform::CalendarTime& t) {
  return {t.year, t.month, t.day, t.hour, t.minute, t.second + t.fraction / ticksPerSecond};
}

platform::Moment localMoment(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, double second) {
  double whole = std::floor(second);
  std::optional<platform::Moment> moment;
  if (std::isfinite(whole) && std::fabs(whole) < 2e9) {
    auto fraction = static_cast<int32_t>(std::round((second - whole) * ticksPerSecond));
    moment = platform::momentOfLocalTime({year, month, day, hour, minute, static_cast<int32_t>(whole), fraction});
  }
  if (!moment) throw internalException(u"time::new: the fields name no representable moment");
  return *moment;
}

}  // namespace

GmtTime GmtTime::now() { return GmtTime(static_cast<platform::Moment>(platform::currentFileTime())); }

DateAndTime GmtTime::getGmtDateAndTime() const { return dateAndTimeOf(platform::utcCalendarTime(moment())); }

Time Time::now() { return Time(GmtTime::now().moment()); }

Time::Time(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, double second)
    : GmtTime(localMoment(year, month, day, hour, minute, second)) {}

DateAndTime Time::getDateAndTime() const { return dateAndTimeOf(platform::localCalendarTime(moment())); }

}  // namespace zrk
