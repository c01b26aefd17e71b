#include "platform/nameCollation.h"

#include <algorithm>
#include <cstdint>

#include "platform/charClass.h"

namespace zrk::platform {
namespace {

// Weight groups in their order.
enum Group : uint32_t { other = 0, digit = 1, letter = 2, highByte = 3 };

uint32_t weight(char16_t c) {
  uint16_t type = charType(c);
  if (type & charClass::digit) return digit << 16 | c;
  if (type & charClass::alpha) return letter << 16 | toLower(c);
  return other << 16 | c;
}

uint32_t weight8(unsigned char b) {
  if (b >= 0x80) return highByte << 16 | b;
  if (b >= '0' && b <= '9') return digit << 16 | b;
  if (b >= 'A' && b <= 'Z') return letter << 16 | (b + ('a' - 'A'));
  if (b >= 'a' && b <= 'z') return letter << 16 | b;
  return other << 16 | b;
}

// The case rank of two units of one weight: lower case first.
int caseOrder(bool aIsLower, bool bIsLower, unsigned a, unsigned b) {
  if (aIsLower != bIsLower) return aIsLower ? -1 : 1;
  return a < b ? -1 : 1;
}

template <typename Unit, typename Weigh, typename IsLower>
int collate(std::basic_string_view<Unit> a, std::basic_string_view<Unit> b, Weigh weigh, IsLower isLower) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    uint32_t x = weigh(a[i]), y = weigh(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return caseOrder(isLower(a[i]), isLower(b[i]), a[i], b[i]);
  }
  return 0;
}

}  // namespace

int collateNames(std::u16string_view a, std::u16string_view b) {
  return collate(a, b, weight, [](char16_t c) { return toLower(c) == c; });
}

int collateNames8(std::string_view a, std::string_view b) {
  return collate(
      a, b, [](char c) { return weight8(static_cast<unsigned char>(c)); },
      [](char c) { return !(c >= 'A' && c <= 'Z'); });
}

}  // namespace zrk::platform
