// Runs a test in a time zone given by a rule (POSIX TZ form, so that no zone
// data need be installed); the zone before is restored afterwards.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace zrk::platform::testing {

class TimeZone {
 public:
  explicit TimeZone(const char* rule) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", rule, 1);
    tzset();
  }
  ~TimeZone() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

// Central European time with its summer time; UTC.
inline constexpr const char* centralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr const char* utc = "UTC0";

}  // namespace zrk::platform::testing
