#include "runtime/support/binaryAccess.h"

#include <algorithm>
#include <cstring>

namespace ZRK::RunTime {
namespace {

constexpr char16_t hexDigits[] = u"0123456789ABCDEF";

std::optional<uint8_t> nibble(char16_t c) {
  if (c >= u'0' && c <= u'9') return static_cast<uint8_t>(c - u'0');
  if (c >= u'a' && c <= u'f') return static_cast<uint8_t>(c - u'a' + 10);
  if (c >= u'A' && c <= u'F') return static_cast<uint8_t>(c - u'A' + 10);
  return std::nullopt;
}

}  // namespace

std::u16string toStringCompact(std::span<const uint8_t> bytes) {
  std::u16string text;
  text.reserve(2 * bytes.size());
  for (uint8_t b : bytes) {
    text.push_back(hexDigits[b >> 4]);
    text.push_back(hexDigits[b & 0xF]);
  }
  return text;
}

std::optional<Binary> toBinaryCompact(std::u16string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  Binary result(text.size() / 2);
  uint8_t* out = result.data();
  for (size_t i = 0; i < text.size(); i += 2) {
    auto high = nibble(text[i]);
    auto low = nibble(text[i + 1]);
    if (!high || !low) return std::nullopt;
    out[i / 2] = static_cast<uint8_t>(*high << 4 | *low);
  }
  return result;
}

std::optional<size_t> binarySearch(std::span<const uint8_t> data, std::span<const uint8_t> pattern) {
  if (data.empty()) return std::nullopt;
  auto it = std::search(data.begin(), data.end(), pattern.begin(), pattern.end());
  if (it == data.end()) return std::nullopt;
  return static_cast<size_t>(it - data.begin());
}

void SetReal(uint8_t* data, size_t offset, double value) { std::memcpy(data + offset, &value, sizeof value); }

double GetReal(const uint8_t* data, size_t offset) {
  double value;
  std::memcpy(&value, data + offset, sizeof value);
  return value;
}

}  // namespace ZRK::RunTime
