#include "runtime/support/streams/formatDirective.h"

#include <limits>
#include <string_view>

namespace ZRK::RunTime {
namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

constexpr std::u16string_view kinds = u"BDOPRUXcdefgosux";

// value * 10 + digit, staying at the largest value instead of wrapping.
uint32_t withDigit(uint32_t value, char16_t digit) {
  constexpr uint32_t largest = std::numeric_limits<uint32_t>::max();
  uint32_t d = digit - u'0';
  if (value > (largest - d) / 10) return largest;
  return value * 10 + d;
}

FormatDirective plainDirective() {
  FormatDirective d;
  d.kind = FormatDirective::plain;
  return d;
}

}  // namespace

FormatDirective parseDirective(const char16_t* text) {
  if (text[0] == u'.' && !isDigit(text[1]) && !isAsciiLetter(text[1])) return plainDirective();
  FormatDirective d;
  bool digitSeen = false, pointSeen = false;
  uint32_t i = 0;
  for (;; ++i) {
    char16_t c = text[i];
    if (c == 0) break;
    if (c == u'0' && i == 0) {
      d.zeroFill = true;
      continue;
    }
    if (c == u'-') {
      if (digitSeen) break;
      d.rightAligned = false;
      continue;
    }
    if (isDigit(c)) {
      digitSeen = true;
      if (pointSeen) {
        d.precision = withDigit(d.precision, c);
        d.hasPrecision = true;
      } else {
        d.width = withDigit(d.width, c);
      }
      continue;
    }
    if (c == u'.' && !pointSeen && isDigit(text[i + 1])) {
      pointSeen = true;
      continue;
    }
    if (c != u'.' && kinds.find(c) != std::u16string_view::npos) {
      d.kind = c;
      ++i;
    }
    break;
  }
  if (i == 0) return plainDirective();
  d.length = i;
  return d;
}

}  // namespace ZRK::RunTime
