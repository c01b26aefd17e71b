#include "runtime/support/text/numberTexts.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "runtime/kernel/collectedHeap.h"

namespace ZRK::RunTime::text {
namespace {

constexpr char16_t digitUnits[] = u"0123456789ABCDEF";

// The base a constant, so that the divisions become multiplications.
template <unsigned base>
Digits digitsIn(uint64_t value) {
  Digits d;
  do {
    d.push(digitUnits[value % base]);
    value /= base;
  } while (value != 0);
  return d;
}

// The C library's precision is an int.
int cPrecision(unsigned precision) { return precision > INT_MAX ? INT_MAX : static_cast<int>(precision); }

}  // namespace

Digits decimalDigits(uint64_t value) { return digitsIn<10>(value); }

Digits signedDigits(int64_t value) {
  // The magnitude of the minimum is one more than the maximum: computed
  // unsigned, it is exact.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  Digits d = decimalDigits(magnitude);
  if (value < 0) d.push(u'-');
  return d;
}

Digits octalDigits(uint64_t value) { return digitsIn<8>(value); }
Digits hexDigits(uint64_t value) { return digitsIn<16>(value); }

Digits hexDigits(uint64_t value, unsigned count) {
  Digits d;
  for (unsigned i = 0; i < count; ++i, value >>= 4) d.push(digitUnits[value & 0xF]);
  return d;
}

RealText::RealText(double value, unsigned precision, char letter) {
  const char format[] = {'%', '.', '*', letter, 0};
  int n = std::snprintf(buffer_, sizeof buffer_ - 2, format, cPrecision(precision), value);
  if (n < 0) return;
  if (static_cast<size_t>(n) + 2 >= sizeof buffer_) {
    text_ = static_cast<char*>(ZRK::Kernel::AllocAtomicHeap(static_cast<size_t>(n) + 3));
    std::snprintf(text_, static_cast<size_t>(n) + 1, format, cPrecision(precision), value);
  }
  length_ = static_cast<size_t>(n);
  // The exponent: "e", a sign, digits to the end.
  const char* e = static_cast<const char*>(std::memchr(text_, 'e', length_));
  if (e == nullptr) return;
  size_t digitsAt = static_cast<size_t>(e - text_) + 2;
  size_t digits = length_ - digitsAt;
  if (digits >= 3) return;
  size_t missing = 3 - digits;
  std::memmove(text_ + digitsAt + missing, text_ + digitsAt, digits);
  std::memset(text_ + digitsAt, '0', missing);
  length_ += missing;
}

}  // namespace ZRK::RunTime::text
