// The settings as one snapshot, for the library's own readers.
//
// A snapshot never changes once published: a writer copies the current
// one, changes the copy and publishes it, all under the guard, so writers
// never lose each other's changes and readers always see whole lists. The
// first day of the week, read by every weekday computation, is kept apart
// as one atomic integer (calendarRules.h), so that those need no snapshot.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "ide/components/date/settings.h"

namespace zrk::dt {

struct Settings {
  int32_t relativePivot = 20;
  std::optional<int32_t> pivot;
  nameList monthList;
  nameList shortMonthList;
  nameList dayList;
  nameList shortDayList;
  int32_t guessDayOffset = -1;
  Markers mark{u"AM", u"PM"};
  Markers shortMark{u"A", u"P"};
  RelativePeriod relativeFormatDate{1440, 1440};
  minutOffset relativeFormatDay = 1440;
  minutOffset relativeFormatWeek = 1440;
  nameList relativeDateList;
  std::u16string defaultDateFormat = u"%DD%MD%YL";
  std::u16string defaultTimeFormat = u"%HH%MM";
  std::u16string defaultDateTimeFormat = u"%DD%MD%YL%HH%MM";
  clockFunction clock;
};

std::shared_ptr<const Settings> currentSettings();

// Runs change on a copy of the current settings and publishes the copy,
// holding the guard throughout.
void changeSettings(const std::function<void(Settings&)>& change);

// The library's guard: serialises the writers of the settings and of the
// holiday register.
std::mutex& criticalSection();

}  // namespace zrk::dt
