// The library's own forms of the weekday and week computations: the first
// day of the week is an argument, read once by the public operation, so that
// one call sees one value throughout.
#pragma once

#include <cstdint>

#include "ide/components/date/checkedArithmetic.h"
#include "ide/components/date/dateTypes.h"

namespace zrk::dt::rules {

inline int32_t absoluteWeekday(dateOffset day) { return checked::mod(checked::sub(day, 1), 7) + 1; }

inline int32_t relativeWeekday(int32_t absoluteWeekday, int32_t firstDay) {
  return checked::mod(checked::sub(checked::add(absoluteWeekday, 7), firstDay), 7) + 1;
}

// day lies in year, dayInYear days after its 31 December before.
int32_t weekNumber(dateOffset day, int32_t year, int32_t dayInYear, int32_t firstDay);
int32_t weekNumber(dateOffset day, int32_t firstDay);
WeekAndYear weekAndYear(dateOffset day, int32_t firstDay);
DateFields dateFields(dateOffset day, int32_t firstDay);

// The first day of the week, as the setting holds it now.
int32_t firstDayOfWeek();

}  // namespace zrk::dt::rules
