#include "ide/components/date/calendar.h"

#include <array>

#include "ide/components/date/calendarRules.h"
#include "ide/components/date/checkedArithmetic.h"
#include "ide/components/date/dateExceptions.h"

namespace zrk::dt {
namespace {

using namespace checked;

// Days before each month of a common year; entry 13 ends the year.
constexpr std::array<int32_t, 13> daysBeforeMonth{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

}  // namespace

bool isLeapyear(int32_t year) {
  if (mod(year, 400) == 0) return true;
  if (mod(year, 100) == 0) return false;
  return mod(year, 4) == 0;
}

int32_t dt_no_of_leapyears(int32_t year) {
  int32_t before = sub(year, 1);
  return add(sub(div(before, 400), div(before, 100)), div(before, 4));
}

dateOffset dt_days_in_passed_years(int32_t year) {
  return asDateOffset(add(mul(sub(year, 1), 365), dt_no_of_leapyears(year)));
}

dateOffset dt_days_in_passed_years_off(dateOffset day) { return dt_days_in_passed_years(_getYear(day)); }

int32_t _getYear(dateOffset day) {
  // An estimate from the mean Gregorian year, truncated toward zero, lies
  // at most two years below the year; for days before year 0 it can lie one
  // above, which the last candidate covers.
  auto estimate = static_cast<int32_t>(day / 365.2425);
  for (int32_t step : {2, 1, 0}) {
    int32_t year = add(estimate, step);
    if (day > dt_days_in_passed_years(year)) return year;
  }
  return sub(estimate, 1);
}

int32_t _dayInYear(dateOffset day) { return sub(day, dt_days_in_passed_years_off(day)); }

int32_t dt_days_before_month(int32_t month) {
  if (month < 1 || month > 13) throw exceptionOf(exception_illegal_month_day).with(u"Month", decimal(month));
  return daysBeforeMonth[static_cast<size_t>(month - 1)];
}

int32_t dt_days_until(int32_t year, int32_t month) {
  int32_t days = dt_days_before_month(month);
  return isLeapyear(year) && month > 2 ? days + 1 : days;
}

int32_t daysInMonth(int32_t year, int32_t month) {
  if (month < 1) throw exceptionOf(exception_illegal_month_day).with(u"Year", decimal(year)).with(u"Month", decimal(month));
  return dt_days_until(year, add(month, 1)) - dt_days_until(year, month);
}

int32_t dt_get_month(int32_t year, int32_t dayInYear) {
  // In a leap year, 29 February and every later day take the month of the
  // day before in a common year (year 1 is one).
  if (isLeapyear(year) && dayInYear > 59 && dayInYear <= 366) return dt_get_month(1, dayInYear - 1);
  if (dayInYear <= 365)
    for (int32_t month = div(dayInYear, 29) + 1; month >= 1; --month)
      if (dayInYear > dt_days_before_month(month)) return month;
  throw exceptionOf(exception_illegal_month_day).with(u"Year", decimal(year)).with(u"Day", decimal(dayInYear));
}

dateOffset dateToOffset(int32_t year, int32_t month, int32_t day) {
  if (month > 12 || day < 1) throw exceptionOf(exception_illegal_month_day).with(extraName::arguments, u"");
  if (day > daysInMonth(year, month)) throw exceptionOf(exception_illegal_month_day).with(extraName::arguments, u"");
  return asDateOffset(add(add(dt_days_in_passed_years(year), dt_days_until(year, month)), day));
}

DateFields rules::dateFields(dateOffset day, int32_t firstDay) {
  int32_t year = _getYear(day);
  int32_t dayInYear = sub(day, dt_days_in_passed_years(year));
  int32_t month = dt_get_month(year, dayInYear);
  return {year, month, weekNumber(day, year, dayInYear, firstDay), dayInYear - dt_days_until(year, month),
          relativeWeekday(absoluteWeekday(day), firstDay)};
}

DateFields offsetToDate(dateOffset day) { return rules::dateFields(day, rules::firstDayOfWeek()); }

dateOffset _addMonthToDate(dateOffset day, int32_t months) {
  DateFields fields = offsetToDate(day);
  int32_t count = add(add(mul(fields.year, 12), fields.month - 1), months);
  int32_t year = div(count, 12);
  int32_t month = mod(count, 12) + 1;
  return dateToOffset(year, month, std::min(fields.day, daysInMonth(year, month)));
}

int32_t _monthSubtractDate(dateOffset a, dateOffset b) {
  DateFields first = offsetToDate(a);
  DateFields second = offsetToDate(b);
  return sub(add(mul(first.year, 12), first.month - 1), add(mul(second.year, 12), second.month - 1));
}

}  // namespace zrk::dt
