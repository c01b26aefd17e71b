// The name lists of the locales setLocale knows.
#pragma once

#include <array>
#include <string_view>

namespace zrk::dt {

struct LocaleNames {
  std::u16string_view locale;
  std::array<std::u16string_view, 12> months;
  std::array<std::u16string_view, 12> shortMonths;
  std::array<std::u16string_view, 7> days;  // Monday first
  std::array<std::u16string_view, 7> shortDays;
};

// The initial names.
extern const LocaleNames englishNames;

// The locale of that exact name, or null.
const LocaleNames* findLocale(std::u16string_view locale);

}  // namespace zrk::dt
