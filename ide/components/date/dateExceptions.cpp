#include "ide/components/date/dateExceptions.h"

namespace zrk::dt {

zrk::Exception exceptionOf(const ExceptionKind& kind, std::source_location where) {
  return zrk::Exception(std::u16string(kind.kind), kind.description, where);
}

std::u16string decimal(int64_t value) {
  char16_t digits[20];
  char16_t* end = digits + 20;
  char16_t* p = end;
  // Negated digit by digit, so that the smallest value needs no special case.
  int64_t rest = value;
  do {
    int64_t digit = rest % 10;
    *--p = static_cast<char16_t>(u'0' + (digit < 0 ? -digit : digit));
    rest /= 10;
  } while (rest != 0);
  std::u16string text;
  text.reserve(static_cast<size_t>(end - p) + 1);
  if (value < 0) text += u'-';
  text.append(p, end);
  return text;
}

}  // namespace zrk::dt
