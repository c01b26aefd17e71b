#include "ide/components/date/calendar.h"

#include "ide/components/date/calendarRules.h"
#include "ide/components/date/checkedArithmetic.h"
#include "ide/components/date/dateExceptions.h"

namespace zrk::dt {
namespace {

using namespace checked;

// The month of a day in a year, and the days before that month.
struct MonthOfDay {
  int32_t month;
  int32_t daysBefore;
};

MonthOfDay monthOf(int32_t year, int32_t dayInYear) {
  // In a leap year, 29 February and every later day take the month of the
  // day before in a common year.
  bool leap = rules::leapYear(year);
  int32_t common = leap && dayInYear > 59 && dayInYear <= 366 ? dayInYear - 1 : dayInYear;
  if (common < 1 || common > 365)
    raiseWithValues(exception_illegal_month_day, {{u"Year", year}, {u"Day", dayInYear}});
  // From March on the months repeat 31, 30, 31, 30, 31 days: 153 days for
  // five months.
  int32_t month = common <= 31 ? 1 : common <= 59 ? 2 : (5 * (common - 60) + 2) / 153 + 3;
  int32_t before = rules::daysBeforeMonth[static_cast<size_t>(month - 1)];
  return {month, leap && month > 2 ? before + 1 : before};
}

}  // namespace

bool isLeapyear(int32_t year) { return rules::leapYear(year); }

int32_t dt_no_of_leapyears(int32_t year) { return rules::leapYearsBefore(year); }

dateOffset dt_days_in_passed_years(int32_t year) { return rules::passedDays(year); }

dateOffset dt_days_in_passed_years_off(dateOffset day) { return rules::yearOf(day).passed; }

int32_t _getYear(dateOffset day) { return rules::yearOf(day).year; }

int32_t _dayInYear(dateOffset day) { return sub(day, rules::yearOf(day).passed); }

int32_t dt_days_before_month(int32_t month) {
  if (month < 1 || month > 13) raiseWithValues(exception_illegal_month_day, {{u"Month", month}});
  return rules::daysBeforeMonth[static_cast<size_t>(month - 1)];
}

int32_t dt_days_until(int32_t year, int32_t month) {
  int32_t days = dt_days_before_month(month);
  return rules::leapYear(year) && month > 2 ? days + 1 : days;
}

int32_t daysInMonth(int32_t year, int32_t month) {
  if (month < 1) raiseWithValues(exception_illegal_month_day, {{u"Year", year}, {u"Month", month}});
  return dt_days_until(year, add(month, 1)) - dt_days_until(year, month);
}

int32_t dt_get_month(int32_t year, int32_t dayInYear) { return monthOf(year, dayInYear).month; }

dateOffset dateToOffset(int32_t year, int32_t month, int32_t day) {
  if (month > 12 || day < 1) raiseWithoutArguments(exception_illegal_month_day);
  if (month < 1) daysInMonth(year, month);  // raises with "Year" and "Month"
  bool leap = rules::leapYear(year);
  auto index = static_cast<size_t>(month - 1);
  int32_t before = rules::daysBeforeMonth[index] + (leap && month > 2 ? 1 : 0);
  int32_t length = rules::daysBeforeMonth[index + 1] - rules::daysBeforeMonth[index] + (leap && month == 2 ? 1 : 0);
  if (day > length) raiseWithoutArguments(exception_illegal_month_day);
  return asDateOffset(add(add(rules::passedDays(year), before), day));
}

DateFields rules::dateFields(dateOffset day, int32_t firstDay) {
  YearOfDay year = yearOf(day);
  int32_t dayInYear = sub(day, year.passed);
  MonthOfDay month = monthOf(year.year, dayInYear);
  WeekAndWeekday week = weekAndWeekday(day, year, dayInYear, firstDay);
  return {year.year, month.month, week.week, dayInYear - month.daysBefore, week.weekday};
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
