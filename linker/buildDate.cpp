#include "linker/buildDate.h"

namespace zrk::link {

std::u16string buildDateText(std::string_view date, std::string_view time) {
  constexpr std::string_view months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  std::u16string text = u"YYYY-MM-DD  ";
  if (date.size() < 11) return text + std::u16string(time.begin(), time.end());
  for (int i = 0; i < 4; ++i) text[i] = static_cast<char16_t>(date[7 + i]);
  text[8] = date[4] == ' ' ? u'0' : static_cast<char16_t>(date[4]);
  text[9] = static_cast<char16_t>(date[5]);
  int month = 0;
  for (int m = 0; m < 12; ++m)
    if (months.substr(3 * m, 3) == date.substr(0, 3)) month = m + 1;
  text[5] = static_cast<char16_t>(u'0' + month / 10);
  text[6] = static_cast<char16_t>(u'0' + month % 10);
  return text + std::u16string(time.begin(), time.end());
}

std::u16string linkerBuildText() { return buildDateText(__DATE__, __TIME__); }

}  // namespace zrk::link
