// A name lower-cased for a keyed look-up, as platform::toLower does it.
// Look-ups are frequent and names short, so a name of up to 64 units is
// lower-cased into the object itself and costs no allocation; a longer one
// into a string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/charClass.h"

namespace zrk {

class lowerCaseKey {
 public:
  explicit lowerCaseKey(std::u16string_view name) {
    if (name.size() <= inlineUnits) {
      for (size_t i = 0; i < name.size(); ++i) inline_[i] = lower(name[i]);
      view_ = std::u16string_view(inline_, name.size());
    } else {
      long_ = platform::toLower(name);
      view_ = long_;
    }
  }
  lowerCaseKey(const lowerCaseKey&) = delete;
  lowerCaseKey& operator=(const lowerCaseKey&) = delete;

  std::u16string_view view() const { return view_; }

 private:
  static constexpr size_t inlineUnits = 64;

  // Names are mostly ASCII, whose lower case is fixed: only other units
  // need the platform's table.
  static char16_t lower(char16_t unit) {
    if (unit >= 0x80) return platform::toLower(unit);
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
  }

  char16_t inline_[inlineUnits];
  std::u16string long_;
  std::u16string_view view_;
};

}  // namespace zrk
