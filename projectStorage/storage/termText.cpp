#include "projectStorage/storage/termText.h"

#include "runtime/support/descriptorBuilder/scalarTypes.h"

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

}  // namespace

using ZRK::RunTime::builder::ScalarTypes;

std::u16string unsignedText(uint32_t value) { return decimal(value, false); }

std::u16string integerText(int32_t value) {
  bool negative = value < 0;
  return decimal(negative ? 0 - static_cast<uint64_t>(static_cast<int64_t>(value)) : value, negative);
}

std::u16string addressText(uint64_t value) { return decimal(value, false); }

std::u16string booleanText(bool value) { return value ? u"true" : u"false"; }

// A storage tree's typed views have no context to keep the types in: each
// read makes them on a small image of its own.
std::optional<uint32_t> tryUnsigned(std::u16string_view text) { return ScalarTypes().tryUnsigned(text); }
std::optional<int32_t> tryInteger(std::u16string_view text) { return ScalarTypes().tryInteger(text); }
std::optional<uint64_t> tryAddress(std::u16string_view text) { return ScalarTypes().tryUnsigned64(text); }
std::optional<bool> tryBoolean(std::u16string_view text) { return ScalarTypes().tryBoolean(text); }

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
