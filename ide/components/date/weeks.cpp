#include "ide/components/date/weeks.h"

#include "ide/components/date/calendar.h"
#include "ide/components/date/calendarRules.h"
#include "ide/components/date/checkedArithmetic.h"
#include "ide/components/date/dateExceptions.h"

namespace zrk::dt {
using namespace checked;

int32_t rules::weekOf(dateOffset day, int32_t year, int32_t dayInYear, int32_t weekdayOfFirstJanuary,
                      int32_t firstDay) {
  if (dayInYear >= 363) {
    // A last week with fewer than four days in the year is week 1 of the
    // next one.
    int32_t weekdayOfLastDay = relativeWeekday(absoluteWeekday(passedDays(add(year, 1))), firstDay);
    if (weekdayOfLastDay < 4 && relativeWeekday(absoluteWeekday(day), firstDay) <= weekdayOfLastDay)
      return 1;
  }
  int32_t weeks = div(sub(add(dayInYear, weekdayOfFirstJanuary), 2), 7);
  if (weekdayOfFirstJanuary < 5) return weeks + 1;
  // 1 January lies in the last week of the year before.
  if (add(weekdayOfFirstJanuary, dayInYear) <= 8) return weekNumber(sub(day, dayInYear), firstDay);
  return weeks;
}

int32_t rules::weekNumber(dateOffset day, int32_t firstDay) {
  YearOfDay year = yearOf(day);
  return weekAndWeekday(day, year, sub(day, year.passed), firstDay).week;
}

WeekAndYear rules::weekAndYear(dateOffset day, int32_t firstDay) {
  // The week belongs to the year of its fourth day.
  dateOffset fourth = sub(add(day, 4), weekdayOf(day, firstDay));
  YearOfDay year = yearOf(fourth);
  return {weekAndWeekday(fourth, year, sub(fourth, year.passed), firstDay).week, year.year};
}

int32_t _getDayOfWeek(dateOffset day) { return rules::absoluteWeekday(day); }

int32_t dt_relative_day_of_week_day(int32_t absoluteWeekday) {
  return rules::relativeWeekday(absoluteWeekday, rules::firstDayOfWeek());
}

int32_t dt_relative_day_of_week(dateOffset day) { return dt_relative_day_of_week_day(rules::absoluteWeekday(day)); }

int32_t _weekNumber(dateOffset day) { return rules::weekNumber(day, rules::firstDayOfWeek()); }

int32_t dt_week(dateOffset day, int32_t weekdayOfFirstJanuary, int32_t dayInYear) {
  return rules::weekOf(day, _getYear(day), dayInYear, weekdayOfFirstJanuary, rules::firstDayOfWeek());
}

int32_t _weeksInYear(int32_t weekYear) { return _weekNumber(dateToOffset(weekYear, 12, 28)); }

WeekAndYear weekYearToOffset(dateOffset day) { return rules::weekAndYear(day, rules::firstDayOfWeek()); }

dateOffset weekYearToOffset(int32_t week, int32_t weekYear) {
  int32_t firstDay = rules::firstDayOfWeek();
  if (week < 1 || week > rules::weekNumber(dateToOffset(weekYear, 12, 28), firstDay))
    raiseWithoutArguments(exception_illegal_week);
  // 1 February always lies in its own week-based year.
  dateOffset firstFebruary = dateToOffset(weekYear, 2, 1);
  DateFields reference = rules::dateFields(firstFebruary, firstDay);
  return asDateOffset(add(sub(firstFebruary, reference.weekday - 1), mul(sub(week, reference.week), 7)));
}

}  // namespace zrk::dt
