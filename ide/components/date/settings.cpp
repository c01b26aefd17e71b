#include "ide/components/date/settings.h"

#include <atomic>

#include "foundation/exception.h"
#include "ide/components/date/calendar.h"
#include "ide/components/date/calendarRules.h"
#include "ide/components/date/checkedArithmetic.h"
#include "ide/components/date/currentTime.h"
#include "ide/components/date/localeNames.h"
#include "ide/components/date/settingsSnapshot.h"

namespace zrk::dt {
namespace {

// Constant-initialised, so it exists before any code of the library runs.
std::mutex guard;

template <size_t N>
nameList namesOf(const std::array<std::u16string_view, N>& names) {
  return {names.begin(), names.end()};
}

void setNames(Settings& settings, const LocaleNames& names) {
  settings.monthList = namesOf(names.months);
  settings.shortMonthList = namesOf(names.shortMonths);
  settings.dayList = namesOf(names.days);
  settings.shortDayList = namesOf(names.shortDays);
}

std::atomic<std::shared_ptr<const Settings>>& published() {
  static std::atomic<std::shared_ptr<const Settings>> current{[] {
    auto initial = std::make_shared<Settings>();
    setNames(*initial, englishNames);
    initial->clock = _machineClock;
    return std::shared_ptr<const Settings>(std::move(initial));
  }()};
  return current;
}

Markers markersOr(std::u16string_view beforeNoon, std::u16string_view fromNoon, const Markers& initial) {
  return {std::u16string(beforeNoon.empty() ? initial.beforeNoon : beforeNoon),
          std::u16string(fromNoon.empty() ? initial.fromNoon : fromNoon)};
}

}  // namespace

std::shared_ptr<const Settings> currentSettings() { return published().load(); }

void changeSettings(const std::function<void(Settings&)>& change) {
  std::lock_guard lock(guard);
  auto next = std::make_shared<Settings>(*currentSettings());
  change(*next);
  published().store(std::move(next));
}

std::mutex& criticalSection() { return guard; }

// Constant-initialised like the guard.
std::atomic<int32_t> rules::firstDayOfWeekSetting{1};

int32_t dt_2digit_year_relative_pivot() { return currentSettings()->relativePivot; }

void dt_2digit_year_relative_pivot(int32_t relativePivot) {
  changeSettings([&](Settings& s) {
    s.relativePivot = relativePivot;
    s.pivot.reset();
  });
}

int32_t dt_2digit_year_pivot() {
  auto settings = currentSettings();
  if (settings->pivot) return *settings->pivot;
  // The clock is asked outside the guard: it is the caller's function.
  int32_t pivot = checked::mod(checked::add(_getYear(getDateOffsetNow()), settings->relativePivot), 100);
  changeSettings([&](Settings& s) {
    if (!s.pivot && s.relativePivot == settings->relativePivot) s.pivot = pivot;
  });
  return pivot;
}

void setLocale(std::u16string_view locale) {
  const LocaleNames* names = findLocale(locale);
  if (!names) throw internalException(u"unknown Locale: " + std::u16string(locale));
  changeSettings([&](Settings& s) { setNames(s, *names); });
}

void setDefaultDateFormat(std::u16string_view format) {
  changeSettings([&](Settings& s) { s.defaultDateFormat = format; });
}

void setDefaultTimeFormat(std::u16string_view format) {
  changeSettings([&](Settings& s) { s.defaultTimeFormat = format; });
}

void setDefaultDateTimeFormat(std::u16string_view format) {
  changeSettings([&](Settings& s) { s.defaultDateTimeFormat = format; });
}

Markers getTimemarker() { return currentSettings()->mark; }

void setTimemarker(std::u16string_view beforeNoon, std::u16string_view fromNoon) {
  changeSettings([&](Settings& s) { s.mark = markersOr(beforeNoon, fromNoon, Settings().mark); });
}

Markers getTimeShortmarker() { return currentSettings()->shortMark; }

void setTimeShortmarker(std::u16string_view beforeNoon, std::u16string_view fromNoon) {
  changeSettings([&](Settings& s) { s.shortMark = markersOr(beforeNoon, fromNoon, Settings().shortMark); });
}

RelativePeriod dateRelativeFormat() { return currentSettings()->relativeFormatDate; }

void dateRelativeFormat(minutOffset start, minutOffset period) {
  changeSettings([&](Settings& s) {
    RelativePeriod stored{start, period};
    if (start < 1440) {
      s.relativeDateList.clear();
      stored.start = 1440;
    }
    if (period < 1) {
      s.relativeDateList.clear();
      stored.period = 1440;
    }
    s.relativeFormatDate = stored;
  });
}

minutOffset dayRelativeFormat() { return currentSettings()->relativeFormatDay; }

void dayRelativeFormat(minutOffset start) {
  changeSettings([&](Settings& s) { s.relativeFormatDay = start; });
}

minutOffset weekRelativeFormat() { return currentSettings()->relativeFormatWeek; }

void weekRelativeFormat(minutOffset start) {
  changeSettings([&](Settings& s) { s.relativeFormatWeek = start; });
}

nameList dateRelative_list() { return currentSettings()->relativeDateList; }

void dateRelative_list(nameList names) {
  changeSettings([&](Settings& s) { s.relativeDateList = std::move(names); });
}

int32_t dateFirstDayOfWeek() { return rules::firstDayOfWeek(); }

void dateFirstDayOfWeek(int32_t first) {
  if (first >= 1 && first <= 7) rules::firstDayOfWeekSetting.store(first, std::memory_order_relaxed);
}

nameList dt_monthlist() { return currentSettings()->monthList; }
void dt_monthlist(nameList names) {
  changeSettings([&](Settings& s) { s.monthList = std::move(names); });
}
nameList dt_shortmonthlist() { return currentSettings()->shortMonthList; }
void dt_shortmonthlist(nameList names) {
  changeSettings([&](Settings& s) { s.shortMonthList = std::move(names); });
}
nameList dt_daylist() { return currentSettings()->dayList; }
void dt_daylist(nameList names) {
  changeSettings([&](Settings& s) { s.dayList = std::move(names); });
}
nameList dt_shortdaylist() { return currentSettings()->shortDayList; }
void dt_shortdaylist(nameList names) {
  changeSettings([&](Settings& s) { s.shortDayList = std::move(names); });
}

int32_t dt_guessDayOffset() { return currentSettings()->guessDayOffset; }

void dt_guessDayOffset(int32_t weeks) {
  changeSettings([&](Settings& s) { s.guessDayOffset = weeks; });
}

clockFunction clock() { return currentSettings()->clock; }

void clock(clockFunction function) {
  changeSettings([&](Settings& s) { s.clock = std::move(function); });
}

}  // namespace zrk::dt
