#include "runtime/chainDB/referenceText.h"

#include <cstdint>

#include "runtime/chainDB/chainDBErrors.h"

namespace chainDB {
namespace {

constexpr char16_t marker = u'~';
constexpr uint32_t parsedLimit = 0x3FFFFFF;

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

}  // namespace

std::u16string ConvertRef2Str(Ref r) {
  static constexpr char16_t digits[] = u"0123456789ABCDEF";
  std::u16string hex;
  do {
    hex.insert(hex.begin(), digits[r & 0xF]);
    r >>= 4;
  } while (r != 0);
  return marker + hex;
}

std::optional<Ref> ConvertStr2Ref(std::u16string_view text) {
  if (text.empty() || text[0] != marker) return std::nullopt;
  uint32_t value = 0;
  size_t i = 1;
  for (; i < text.size(); ++i) {
    int digit = hexValue(text[i]);
    if (digit < 0) break;
    if (value > (uint32_t{INT32_MAX} - static_cast<uint32_t>(digit)) / 16) raiseError(chainDB_InvalidRefVal);
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  if (i != text.size() || value >= parsedLimit) return std::nullopt;
  return value;
}

}  // namespace chainDB
