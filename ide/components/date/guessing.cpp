#include "ide/components/date/guessing.h"

#include <array>
#include <source_location>
#include <string_view>

#include "ide/components/date/calendar.h"
#include "ide/components/date/checkedArithmetic.h"
#include "ide/components/date/currentTime.h"
#include "ide/components/date/settings.h"
#include "ide/components/date/weeks.h"

namespace zrk::dt {
namespace {

using checked::add;
using checked::mod;
using checked::mul;
using checked::sub;

// Candidate sources offer days in ascending order to a consumer that stops
// at the first it accepts; nothing is collected.
template <typename Accept>
std::optional<dateOffset> firstAccepted(dateOffset from, dateOffset to, Accept&& accept) {
  for (int64_t day = from; day <= to; ++day)
    if (accept(static_cast<dateOffset>(day))) return static_cast<dateOffset>(day);
  return std::nullopt;
}

// The days from..to clipped to the period.
template <typename Accept>
std::optional<dateOffset> _ldt_dateGet_nd(dateOffset from, dateOffset to, const ValidPeriod& period, Accept&& accept) {
  if (period.unrestricted()) return firstAccepted(from, to, accept);
  if (!period.bounded()) return std::nullopt;
  return firstAccepted(std::max(from, *period.start), std::min(to, *period.end), accept);
}

// Today's year first when the period's years hold it, then
// every year of the period ascending; without a period today's year alone.
template <typename Accept>
std::optional<CalendarDate> _ldt_yearGet_nd(const ValidPeriod& period, Accept&& accept) {
  int32_t thisYear = _getYear(getDateOffsetNow());
  if (period.unrestricted()) return accept(thisYear);
  if (!period.bounded()) return std::nullopt;
  int32_t first = _getYear(*period.start), last = _getYear(*period.end);
  if (first <= thisYear && thisYear <= last)
    if (auto date = accept(thisYear)) return date;
  for (int64_t year = first; year <= last; ++year)
    if (auto date = accept(static_cast<int32_t>(year))) return date;
  return std::nullopt;
}

CalendarDate calendarDateOf(dateOffset day) {
  DateFields fields = offsetToDate(day);
  return {fields.year, fields.month, fields.day};
}

// The period test under a handler that turns its exception into false.
bool inPeriod(dateOffset day, const ValidPeriod& period) {
  return period.unrestricted() || (period.bounded() && *period.start <= day && day <= *period.end);
}

// One guess: the parts, the period and the raise point of its rules.
struct Guess {
  DateParts parts;
  ValidPeriod period;
  std::source_location raisePoint;

  [[noreturn]] void contradictory() const { raiseWithoutArguments(exception_contradictory_info, raisePoint); }
  [[noreturn]] void illegalMonthDay() const { raiseWithoutArguments(exception_illegal_month_day, raisePoint); }
};

using Outcome = std::optional<CalendarDate>;  // a date, or no result

// The guess again with a year tried for the absent one; the kinds listed
// pass the year over.
Outcome tryYears(const Guess& g, std::initializer_list<ExceptionKind> passOver) {
  return _ldt_yearGet_nd(g.period, [&](int32_t year) -> Outcome {
    DateParts parts = g.parts;
    parts.year = year;
    try {
      return ldt_guessDate2(parts, g.period);
    } catch (const zrk::Exception& e) {
      ldt_errorHandle_dt(e, passOver);
      return std::nullopt;
    }
  });
}

// The days of the year in the week that holds
// 31 December (week-based year one later) or 1 January (one earlier).
template <typename Accept>
std::optional<dateOffset> _ldt_dateFromYearsGet_nd(const Guess& g, Accept&& accept) {
  int32_t year = *g.parts.year, weekYear = *g.parts.weekYear;
  if (weekYear == add(year, 1)) {
    dateOffset last = dateToOffset(year, 12, 31);
    return _ldt_dateGet_nd(add(sub(last, dt_relative_day_of_week(last)), 1), last, g.period, accept);
  }
  if (weekYear == sub(year, 1)) {
    dateOffset first = dateToOffset(year, 1, 1);
    return _ldt_dateGet_nd(first, sub(add(first, 7), dt_relative_day_of_week(first)), g.period, accept);
  }
  raiseWithoutArguments(exception_contradictory_info);
}

// Today plus the days to the given weekday, moved by whole weeks.
dateOffset guessedWeekday(int32_t dayOfWeek) {
  dateOffset today = getDateOffsetNow();
  int32_t ahead = mod(add(sub(dayOfWeek, _getDayOfWeek(today)), 7), 7);
  return add(add(today, ahead), mul(7, dt_guessDayOffset()));
}

// The guessed weekday, when the period holds it.
std::optional<CalendarDate> guessedWeekdayInPeriod(const Guess& g) {
  dateOffset day = guessedWeekday(*g.parts.dayOfWeek);
  if (!inPeriod(day, g.period)) return std::nullopt;
  return calendarDateOf(day);
}

// A year before today's while the period's years hold
// today's.
bool periodHoldsThisYearAfter(const Guess& g, int32_t thisYear) {
  return g.period.bounded() && *g.parts.year < thisYear && _getYear(*g.period.start) <= thisYear &&
         thisYear <= _getYear(*g.period.end);
}

bool agrees(const DateParts& p, dateOffset day, bool withWeek) {
  DateFields f = offsetToDate(day);
  return dt_check_eq(p.month, f.month) && dt_check_eq(p.day, f.day) && (!withWeek || dt_check_eq(p.week, f.week)) &&
         dt_check_eq(p.dayOfWeek, _getDayOfWeek(day));
}

Outcome dateOfDay(std::optional<dateOffset> day) {
  if (!day) return std::nullopt;
  return calendarDateOf(*day);
}

struct Rule {
  bool (*applies)(const DateParts&);
  Outcome (*run)(const Guess&);  // raises for the third outcome
};

// The rules in the order they are tried. Every combination of parts reaches
// a rule that raises, so the table never runs out.
constexpr std::array<Rule, 22> rules{{
    // Absent year.
    {[](const DateParts& p) { return !p.year && p.weekYear.has_value(); },
     [](const Guess& g) -> Outcome {
       DateParts parts = g.parts;
       parts.year = parts.weekYear;
       parts.weekYear.reset();
       return ldt_guessDate2(parts, g.period);
     }},
    {[](const DateParts& p) { return !p.year && p.month == 2 && p.day == 29; },
     [](const Guess& g) {
       return tryYears(g, {exception_contradictory_info, exception_err_dateOutsidePeriod, exception_illegal_month_day});
     }},
    {[](const DateParts& p) { return !p.year && !p.month && !p.day && !p.week && !p.dayOfWeek; },
     [](const Guess& g) -> Outcome {
       dateOffset today = getDateOffsetNow();
       if (!inPeriod(today, g.period)) return std::nullopt;
       return calendarDateOf(today);
     }},
    {[](const DateParts& p) { return !p.year; },
     [](const Guess& g) { return tryYears(g, {exception_err_dateOutsidePeriod, exception_contradictory_info}); }},
    {[](const DateParts& p) { return !p.year; }, [](const Guess& g) -> Outcome { g.contradictory(); }},
    // Present year.
    {[](const DateParts& p) { return p.weekYear && *p.weekYear != *p.year; },
     [](const Guess& g) {
       return dateOfDay(_ldt_dateFromYearsGet_nd(g, [&](dateOffset day) { return agrees(g.parts, day, true); }));
     }},
    {[](const DateParts& p) { return p.weekYear.has_value(); },
     [](const Guess& g) -> Outcome {
       if (*g.parts.weekYear != *g.parts.year) g.contradictory();
       return std::nullopt;
     }},
    {[](const DateParts& p) { return p.month && p.day; },
     [](const Guess& g) -> Outcome {
       const DateParts& p = g.parts;
       dateOffset day;
       try {
         day = dateToOffset(*p.year, *p.month, *p.day);
       } catch (const zrk::Exception&) {
         return std::nullopt;
       }
       ldt_dateCheckValid(day, g.period);
       if (!dt_check_eq(p.week, p.week ? _weekNumber(day) : 0) || !dt_check_eq(p.dayOfWeek, _getDayOfWeek(day)))
         return std::nullopt;
       return CalendarDate{*p.year, *p.month, *p.day};
     }},
    {[](const DateParts& p) { return p.month && p.day; }, [](const Guess& g) -> Outcome { g.contradictory(); }},
    {[](const DateParts& p) { return p.week.has_value(); },
     [](const Guess& g) {
       dateOffset first = weekYearToOffset(*g.parts.week, *g.parts.year);
       return dateOfDay(
           _ldt_dateGet_nd(first, add(first, 6), g.period, [&](dateOffset day) { return agrees(g.parts, day, false); }));
     }},
    {[](const DateParts& p) { return p.week.has_value(); }, [](const Guess& g) -> Outcome { g.contradictory(); }},
    {[](const DateParts& p) { return p.month && !p.day; },
     [](const Guess& g) {
       dateOffset first = dateToOffset(*g.parts.year, *g.parts.month, 1);
       dateOffset last = add(first, daysInMonth(*g.parts.year, *g.parts.month) - 1);
       return dateOfDay(_ldt_dateGet_nd(first, last, g.period, [&](dateOffset day) {
         return dt_check_eq(g.parts.dayOfWeek, _getDayOfWeek(day));
       }));
     }},
    {[](const DateParts& p) { return p.month && !p.day; }, [](const Guess& g) -> Outcome { g.contradictory(); }},
    // From here on month and week are absent.
    {[](const DateParts& p) { return p.day == 0 && !p.month; }, [](const Guess& g) -> Outcome { g.illegalMonthDay(); }},
    {[](const DateParts& p) { return p.day && !p.month; },
     [](const Guess& g) -> Outcome {
       if (*g.parts.day > 31) g.illegalMonthDay();
       return std::nullopt;
     }},
    {[](const DateParts& p) { return p.day && !p.month; },
     [](const Guess& g) -> Outcome {
       DateFields today = offsetToDate(getDateOffsetNow());
       if (*g.parts.year != today.year) return std::nullopt;
       dateOffset day;
       try {
         day = dateToOffset(today.year, today.month, *g.parts.day);
       } catch (const zrk::Exception&) {
         return std::nullopt;
       }
       if (!inPeriod(day, g.period)) return std::nullopt;
       dt_check_eq_proc(g.parts.dayOfWeek, _getDayOfWeek(day));
       return CalendarDate{today.year, today.month, *g.parts.day};
     }},
    {[](const DateParts& p) { return p.day && !p.month && !p.weekYear && !p.dayOfWeek; },
     [](const Guess& g) -> Outcome {
       DateFields today = offsetToDate(getDateOffsetNow());
       if (!periodHoldsThisYearAfter(g, today.year)) return std::nullopt;
       dateOffset day = dateToOffset(today.year, today.month, *g.parts.day);
       if (!inPeriod(day, g.period)) return std::nullopt;
       return CalendarDate{today.year, today.month, *g.parts.day};
     }},
    {[](const DateParts& p) { return p.dayOfWeek && !p.month && !p.day && !p.weekYear; },
     [](const Guess& g) -> Outcome {
       if (*g.parts.year != _getYear(getDateOffsetNow())) return std::nullopt;
       return guessedWeekdayInPeriod(g);
     }},
    {[](const DateParts& p) { return p.dayOfWeek && !p.month && !p.day && !p.weekYear; },
     [](const Guess& g) -> Outcome {
       if (!periodHoldsThisYearAfter(g, _getYear(getDateOffsetNow()))) return std::nullopt;
       return guessedWeekdayInPeriod(g);
     }},
    {[](const DateParts& p) { return !p.month && !p.day && !p.dayOfWeek; },
     [](const Guess& g) -> Outcome {
       dateOffset today = getDateOffsetNow();
       if (*g.parts.year != _getYear(today) || !inPeriod(today, g.period)) return std::nullopt;
       return calendarDateOf(today);
     }},
    {[](const DateParts& p) { return !p.month; },
     [](const Guess& g) {
       dateOffset first = dateToOffset(*g.parts.year, 1, 1);
       dateOffset last = add(first, 364 + _leapDays(*g.parts.year));
       return dateOfDay(_ldt_dateGet_nd(first, last, g.period, [&](dateOffset day) {
         return dt_check_eq(g.parts.day, offsetToDate(day).day) &&
                dt_check_eq(g.parts.dayOfWeek, _getDayOfWeek(day));
       }));
     }},
    {[](const DateParts&) { return true; }, [](const Guess& g) -> Outcome { g.contradictory(); }},
}};

}  // namespace

int32_t dt_get_full_year(int32_t twoDigitYear) {
  return add(twoDigitYear >= dt_2digit_year_pivot() ? 1900 : 2000, twoDigitYear);
}

TimeFields guessTime(const TimeParts& p) {
  auto contradictory = [](std::u16string_view why, std::source_location where = std::source_location::current()) {
    raiseWithText(exception_contradictory_info, extraName::arguments, why, where);
  };
  int32_t minute = p.minute.value_or(0);
  if (p.hour) {
    if (p.hour12 && p.marker) contradictory(u"Both H24 and H12 in format");
    if (p.hour12) contradictory(u"H12 but no AM PM in format");
    if (p.marker) contradictory(u"AM PM but no Hour 12 in format");
    return {*p.hour, minute};
  }
  if (p.hour12) {
    if (!p.marker) contradictory(u"H12 but no AM PM in format");
    if (*p.hour12 < 0 || *p.hour12 > 12) contradictory(u"H12 should be between 0 and 12");
    return {*p.hour12 % 12 + 12 * (*p.marker - 1), minute};
  }
  if (p.marker) contradictory(u"AM PM but no Hour 12 in format");
  if (p.minute) contradictory(u"Minute but no Hour format");
  return {0, 0};
}

CalendarDate guessDate(const DateParts& parts, const ValidPeriod& period) {
  if (period.unrestricted()) return ldt_guessDate2(parts, period);
  try {
    return ldt_guessDate2(parts, period);
  } catch (const zrk::Exception& e) {
    ldt_errorHandle_dt(e, {exception_contradictory_info});
  }
  ldt_guessDate2(parts, ValidPeriod{});
  raiseWithoutArguments(exception_err_dateOutsidePeriod);
}

CalendarDate ldt_guessDate2(const DateParts& parts, const ValidPeriod& period) {
  const Guess guess{parts, period, std::source_location::current()};
  for (const Rule& rule : rules) {
    if (!rule.applies(parts)) continue;
    if (Outcome date = rule.run(guess)) return *date;
  }
  guess.contradictory();  // not reached: the last rule raises
}

void ldt_dateCheckValid(dateOffset day, const ValidPeriod& period) {
  if (!inPeriod(day, period)) raiseWithValues(exception_err_dateOutsidePeriod, {{u"Date", day}});
}

void dt_check_eq_proc(part p, int32_t value) {
  if (!dt_check_eq(p, value)) raiseWithValues(exception_contradictory_info, {{u"X", *p}, {u"Y", value}});
}

void ldt_errorHandle_dt(const zrk::Exception& caught, std::initializer_list<ExceptionKind> passOver) {
  for (const ExceptionKind& kind : passOver)
    if (isKind(caught, kind)) return;
  throw caught;
}

int32_t _leapDays(int32_t year) { return isLeapyear(year) ? 1 : 0; }

}  // namespace zrk::dt
