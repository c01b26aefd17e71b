#include "projectStorage/storage/termText.h"

#include "platform/charClass.h"

namespace storage::termText {
namespace {

std::u16string decimal(uint64_t magnitude, bool negative) {
  char16_t digits[21];
  size_t at = sizeof digits / sizeof digits[0];
  do {
    digits[--at] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::u16string text = negative ? u"-" : u"";
  text.append(digits + at, digits + sizeof digits / sizeof digits[0]);
  return text;
}

int digitValue(char16_t c, unsigned base) {
  int value = c >= u'0' && c <= u'9'   ? c - u'0'
              : c >= u'a' && c <= u'f' ? c - u'a' + 10
              : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                       : 99;
  return value < static_cast<int>(base) ? value : -1;
}

std::u16string_view trimmed(std::u16string_view text) {
  while (!text.empty() && zrk::platform::isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && zrk::platform::isSpace(text.back())) text.remove_suffix(1);
  return text;
}

struct Number {
  bool negative = false;
  uint64_t magnitude = 0;
};

// An optional sign ("-" only where allowed), then "0x" and hexadecimal
// digits or decimal digits, the magnitude at most limit.
std::optional<Number> readNumber(std::u16string_view text, bool minusAllowed, uint64_t limit) {
  text = trimmed(text);
  Number number;
  if (!text.empty() && (text[0] == u'+' || (minusAllowed && text[0] == u'-'))) {
    number.negative = text[0] == u'-';
    text.remove_prefix(1);
  }
  unsigned base = 10;
  if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  for (char16_t c : text) {
    int digit = digitValue(c, base);
    if (digit < 0 || number.magnitude > (limit - digit) / base) return std::nullopt;
    number.magnitude = number.magnitude * base + digit;
  }
  return number;
}

}  // namespace

std::u16string unsignedText(uint32_t value) { return decimal(value, false); }

std::u16string integerText(int32_t value) {
  bool negative = value < 0;
  return decimal(negative ? 0 - static_cast<uint64_t>(static_cast<int64_t>(value)) : value, negative);
}

std::u16string addressText(uint64_t value) { return decimal(value, false); }

std::u16string booleanText(bool value) { return value ? u"true" : u"false"; }

std::optional<uint32_t> tryUnsigned(std::u16string_view text) {
  auto number = readNumber(text, false, UINT32_MAX);
  if (!number) return std::nullopt;
  return static_cast<uint32_t>(number->magnitude);
}

std::optional<int32_t> tryInteger(std::u16string_view text) {
  auto number = readNumber(text, true, uint64_t{INT32_MAX} + 1);
  if (!number || (!number->negative && number->magnitude > INT32_MAX)) return std::nullopt;
  int64_t value = static_cast<int64_t>(number->magnitude);
  return static_cast<int32_t>(number->negative ? -value : value);
}

std::optional<uint64_t> tryAddress(std::u16string_view text) {
  auto number = readNumber(text, false, UINT64_MAX);
  if (!number) return std::nullopt;
  return number->magnitude;
}

std::optional<bool> tryBoolean(std::u16string_view text) {
  text = trimmed(text);
  if (zrk::platform::compareNoCase(text, u"true") == 0) return true;
  if (zrk::platform::compareNoCase(text, u"false") == 0) return false;
  return std::nullopt;
}

std::u16string stringText(std::u16string_view text) {
  static constexpr char16_t hex[] = u"0123456789ABCDEF";
  std::u16string out = u"\"";
  for (char16_t c : text) {
    switch (c) {
      case u'\n': out += u"\\n"; break;
      case u'\t': out += u"\\t"; break;
      case u'\r': out += u"\\r"; break;
      case u'"': out += u"\\\""; break;
      case u'\\': out += u"\\\\"; break;
      case 0xFFFE:
      case 0xFEFF:
        out += u"\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += hex[(c >> shift) & 0xF];
        break;
      default: out += c;
    }
  }
  out += u'"';
  return out;
}

std::u16string stringListText(std::span<const std::u16string> texts) {
  std::u16string out = u"[";
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i != 0) out += u',';
    out += stringText(texts[i]);
  }
  out += u']';
  return out;
}

}  // namespace storage::termText
