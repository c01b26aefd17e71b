// The least of the foundation library's time classes that our code needs.
//
// A `GmtTime` is a moment (platform's Moment: 100-nanosecond intervals from
// 1601-01-01 00:00 UTC) read in UTC; a `Time` is the same moment, also read
// in the system's local time zone. A `TimeFormatter` reads and sets moments
// by calendar fields of its own choosing (a zone, a calendar); callers bring
// their own.
#pragma once

#include <cstdint>

#include "platform/localTime.h"

namespace zrk {

struct DateAndTime {
  int32_t year = 0;
  int32_t month = 1;
  int32_t day = 1;
  int32_t hour = 0;
  int32_t minute = 0;
  double second = 0;  // with its fraction

  bool operator==(const DateAndTime&) const = default;
};

class GmtTime {
 public:
  // The current moment, from the system's clock.
  static GmtTime now();
  explicit GmtTime(platform::Moment moment) : moment_(moment) {}

  platform::Moment moment() const { return moment_; }
  void setMoment(platform::Moment moment) { moment_ = moment; }

  // The moment's calendar fields in UTC.
  DateAndTime getGmtDateAndTime() const;

 private:
  platform::Moment moment_;
};

class Time : public GmtTime {
 public:
  static Time now();
  // The moment of these local calendar fields; fields beyond their ranges
  // carry into the next larger one. Raises exception::internal when the
  // fields name a moment beyond the scale.
  Time(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, double second);

  // The moment's calendar fields in the local time zone.
  DateAndTime getDateAndTime() const;

 private:
  explicit Time(platform::Moment moment) : GmtTime(moment) {}
};

class TimeFormatter {
 public:
  virtual ~TimeFormatter() = default;
  // The calendar fields of the moment as this formatter reads it.
  virtual DateAndTime getDateAndTime(const GmtTime& time) const = 0;
  // Moves time to the moment whose fields, as this formatter reads them,
  // are those given.
  virtual void setDateAndTime(GmtTime& time, int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                              double second) const = 0;
};

}  // namespace zrk
