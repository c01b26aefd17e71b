// Writing minute counts, day numbers and times of day as text through
// format strings.
//
// A format is a UTF-16 text in which "%" and the next two characters form a
// code of the table in formatCodes.h; every other character is copied,
// also a "%" that begins no code (the scan then goes on after that "%").
// The settings (names, markers, relative codes, first day of the week) are
// read once per call, so a change of locale shows in the next text.
//
// Raises: a name code whose element lies beyond a shortened name list
// raises exception::internal with "Arguments" "N = " and the element
// number; "%Dc" with an empty weekday name raises
// string_exception::outOfBoundaries; arithmetic beyond 32 bits (near the
// ends of the minute range) raises the run time's overflow error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "ide/components/date/dateTypes.h"

namespace zrk::dt {

// Without a format: the default date-time format. With dtEnd a midnight is
// written as 24:00 of the day before.
std::u16string minoffsetToStr(minutOffset minutes);
std::u16string minoffsetToStr(minutOffset minutes, std::u16string_view format);
std::u16string minoffsetToStr(minutOffset minutes, startEnd reading, std::u16string_view format);
inline std::u16string _formatMins(minutOffset minutes) { return minoffsetToStr(minutes); }
inline std::u16string _formatMins(minutOffset minutes, std::u16string_view format) {
  return minoffsetToStr(minutes, format);
}

// The day's midnight; without a format the default date format.
std::u16string dateoffsetToStr(dateOffset day);
std::u16string dateoffsetToStr(dateOffset day, std::u16string_view format);
inline std::u16string _formatDate(dateOffset day) { return dateoffsetToStr(day); }
inline std::u16string _formatDate(dateOffset day, std::u16string_view format) { return dateoffsetToStr(day, format); }

// The time on day 1 (without a reading) or on day 1000 (with one, so that
// dtEnd writes time 0 as 24:00); without a format the default time format.
// Date codes write the fields of that day.
std::u16string timeoffsetToStr(timeOffset time);
std::u16string timeoffsetToStr(timeOffset time, std::u16string_view format);
std::u16string timeoffsetToStr(timeOffset time, startEnd reading, std::u16string_view format);

// The day by the default date format and the time by the default time
// format.
std::pair<std::u16string, std::u16string> minsDateTimeStr(minutOffset minutes);

// The worker of all the above.
std::u16string _dt_make_timestr(minutOffset minutes, startEnd reading, std::u16string_view format);

// The decimal text of value, "0"-padded after the sign to width characters;
// a longer text is never cut.
std::u16string dt_int_to_str(int32_t value, int32_t width);
// Hour 0 to 24 on the 12-hour clock: 0 and 12 and 24 give 12.
int32_t dt_get_H12(int32_t hour);
// 1 (first marker) for hours below 12, 2 otherwise.
int32_t dt_get_AM_PM(int32_t hour);

}  // namespace zrk::dt
