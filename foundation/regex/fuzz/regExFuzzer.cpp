// Arbitrary patterns, subjects and formats: the library either answers or
// raises regExp_exception; nothing else may escape, crash or hang.
#include "foundation/regex/regEx.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input is UTF-16 code units: pattern, a zero unit, subject, a zero
  // unit, format; the first byte chooses the options.
  if (size < 1) return 0;
  unsigned options = data[0] & 7;
  std::u16string units;
  for (size_t i = 1; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  size_t first = units.find(u'\0');
  size_t second = first == std::u16string::npos ? first : units.find(u'\0', first + 1);
  std::u16string pattern = units.substr(0, first);
  std::u16string subject = first == std::u16string::npos ? u"" : units.substr(first + 1, second - first - 1);
  std::u16string format = second == std::u16string::npos ? u"$&" : units.substr(second + 1);
  try {
    zrk::regEx::_replace(subject, pattern, format, options);
    zrk::regEx::search(pattern, subject, options & 1, 1);
    zrk::regEx::match(pattern, subject, options & 1);
  } catch (const zrk::Exception&) {
  }
  return 0;
}
