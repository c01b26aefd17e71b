#include "ide/components/date/decimalText.h"

namespace zrk::dt {

void appendDecimal(std::u16string& out, int64_t value, int32_t width) {
  char16_t digits[20];
  int count = 0;
  // Digit by digit from the negative side, so that the smallest value needs
  // no special case.
  int64_t rest = value < 0 ? value : -value;
  do {
    digits[count++] = static_cast<char16_t>(u'0' - rest % 10);
    rest /= 10;
  } while (rest != 0);
  int length = count;
  if (value < 0) {
    out += u'-';
    ++length;
  }
  if (width > length) out.append(static_cast<size_t>(width - length), u'0');
  while (count > 0) out += digits[--count];
}

std::u16string decimal(int64_t value) {
  std::u16string text;
  appendDecimal(text, value);
  return text;
}

}  // namespace zrk::dt
