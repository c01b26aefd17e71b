// The settings of the date library: process-wide, in memory only, each with
// its initial value. Readers see whole settings: every change publishes a
// new snapshot under the library's guard, which exists from the moment the
// library is loaded; readers take no lock.
//
//   names            English month and weekday names ("english" locale)
//   pivot            relative pivot 20; the pivot itself computed on first read
//   default formats  "%DD%MD%YL", "%HH%MM", "%DD%MD%YL%HH%MM"
//   markers          ("AM", "PM") and ("A", "P")
//   relative codes   period (1440, 1440), day 1440, week 1440, no names
//   first weekday    1 (Monday)
//   weekday guess    -1
//   clock            _machineClock
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ide/components/date/dateTypes.h"

namespace zrk::dt {

using nameList = std::vector<std::u16string>;

struct Markers {
  std::u16string beforeNoon;
  std::u16string fromNoon;

  bool operator==(const Markers&) const = default;
};

struct RelativePeriod {
  minutOffset start = 0;
  minutOffset period = 0;

  bool operator==(const RelativePeriod&) const = default;
};

// Years added to the current year to find the two-digit-year pivot. Writing
// it discards the computed pivot.
int32_t dt_2digit_year_relative_pivot();
void dt_2digit_year_relative_pivot(int32_t relativePivot);
// (current year + relative pivot) mod 100, computed from the clock on the
// first read after the relative pivot was written, then kept. A two-digit
// year YY reads as 1900 + YY when YY is at least the pivot, else 2000 + YY.
int32_t dt_2digit_year_pivot();

// Sets the four name lists to those of "english" or "danish" (compared
// exactly); another name raises exception::internal with "Arguments"
// "unknown Locale: " and the name, and changes nothing.
void setLocale(std::u16string_view locale);

// Stored unchanged, codes unchecked.
void setDefaultDateFormat(std::u16string_view format);
void setDefaultTimeFormat(std::u16string_view format);
void setDefaultDateTimeFormat(std::u16string_view format);

// The markers the writer uses before noon and from noon; an empty text
// stores the initial marker ("AM", "PM"; "A", "P") instead.
Markers getTimemarker();
void setTimemarker(std::u16string_view beforeNoon, std::u16string_view fromNoon);
Markers getTimeShortmarker();
void setTimeShortmarker(std::u16string_view beforeNoon, std::u16string_view fromNoon);

// The relative period code: a start below 1440 becomes 1440, a period
// below 1 becomes 1440, and either correction empties the relative names.
RelativePeriod dateRelativeFormat();
void dateRelativeFormat(minutOffset start, minutOffset period);
minutOffset dayRelativeFormat();
void dayRelativeFormat(minutOffset start);
minutOffset weekRelativeFormat();
void weekRelativeFormat(minutOffset start);
nameList dateRelative_list();
void dateRelative_list(nameList names);

// 1 (Monday) to 7 (Sunday); another value is ignored.
int32_t dateFirstDayOfWeek();
void dateFirstDayOfWeek(int32_t firstDay);

// The name lists, January and Monday first; replaced whole, unchecked.
nameList dt_monthlist();
void dt_monthlist(nameList names);
nameList dt_shortmonthlist();
void dt_shortmonthlist(nameList names);
nameList dt_daylist();
void dt_daylist(nameList names);
nameList dt_shortdaylist();
void dt_shortdaylist(nameList names);

// Whole weeks added to a guessed weekday.
int32_t dt_guessDayOffset();
void dt_guessDayOffset(int32_t weeks);

clockFunction clock();
void clock(clockFunction function);

}  // namespace zrk::dt
