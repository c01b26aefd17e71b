#include "commonTools/versionText.h"

#include <cstring>

#include "foundation/format.h"
#include "foundation/ustring.h"

namespace zrk::compiler::version {

std::u16string displayZrkVersion() { return u"Zarnik 6.0"; }

std::u16string buildZrkVersion() { return u"6.0.0.0"; }

std::u16string copyRight() { return u"Copyright (c) Tolvern Systems"; }

std::u16string buildDateAndTimeStamp() {
  // The compiler's own build stamp, "Mmm dd yyyy" and "hh:mm:ss", shown as
  // yyyy-mm-dd and the time.
  static const char* const months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const char* date = __DATE__;
  const char* found = std::strstr(months, std::string(date, 3).c_str());
  int month = found ? int((found - months) / 3) + 1 : 1;
  int day = (date[4] == ' ' ? 0 : date[4] - '0') * 10 + (date[5] - '0');
  int year = std::atoi(date + 7);
  std::u16string dateText = zrk::format(u"%04d-%02d-%02d", year, month, day);
  return zrk::format(u"%s %s", dateText, fromUtf8(__TIME__));
}

}  // namespace zrk::compiler::version
