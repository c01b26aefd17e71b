#include "ide/components/date/calendar.h"
#include "ide/components/date/checkedArithmetic.h"
#include "ide/components/date/dateExceptions.h"
#include "ide/components/date/holidays.h"

namespace zrk::dt {

using namespace checked;

dateOffset _dt_kDayOnOrBefore(dateOffset day, int32_t weekday) {
  return asDateOffset(sub(day, mod(sub(day, weekday), 7)));
}

dateOffset _dt_LastDayOfMonth(int32_t year, int32_t month) {
  if (month == 12) return dt_days_in_passed_years(add(year, 1));
  return asDateOffset(add(dt_days_in_passed_years(year), dt_days_until(year, add(month, 1))));
}

dateOffset _dt_NthKday(int32_t position, int32_t weekday, int32_t month, int32_t year) {
  if (position > 0)
    return asDateOffset(add(_dt_kDayOnOrBefore(dateToOffset(year, month, 7), weekday), mul(7, position - 1)));
  if (position < 0)
    return asDateOffset(add(_dt_kDayOnOrBefore(_dt_LastDayOfMonth(year, month), weekday), mul(7, position + 1)));
  raiseWithoutArguments(exception_illegal_month_day);
}

int32_t _dt_adjustedEpact(int32_t year, int32_t shiftedEpact) {
  if (shiftedEpact == 0 || (shiftedEpact == 1 && mod(year, 19) > 10)) return shiftedEpact + 1;
  return shiftedEpact;
}

dateOffset _dateOfEaster(int32_t year) {
  int32_t century = add(div(year, 100), 1);
  int32_t shiftedEpact =
      mod(add(add(sub(add(14, mul(11, mod(year, 19))), div(mul(3, century), 4)), div(add(5, mul(8, century)), 25)),
              mul(30, century)),
          30);
  dateOffset paschalFullMoon = sub(dateToOffset(year, 4, 19), _dt_adjustedEpact(year, shiftedEpact));
  // The first Sunday after the full moon.
  return _dt_kDayOnOrBefore(add(paschalFullMoon, 7), 7);
}

dateOffset _dateInYear(int32_t year, const dateDescription& rule) {
  if (auto* absolute = std::get_if<dt_absolut>(&rule.rule)) return dateToOffset(year, absolute->month, absolute->day);
  if (auto* relative = std::get_if<dt_relative>(&rule.rule))
    return asDateOffset(add(_dateInYear(year, *relative->description), relative->days));
  if (auto* onOrBefore = std::get_if<dt_kday_on_or_before>(&rule.rule))
    return _dt_kDayOnOrBefore(_dateInYear(year, *onOrBefore->description), onOrBefore->weekday);
  if (auto* nth = std::get_if<dt_nth_kday>(&rule.rule)) return _dt_NthKday(nth->position, nth->weekday, nth->month, year);
  return _dateOfEaster(year);
}

}  // namespace zrk::dt
