// The library's integer arithmetic: checked signed 32-bit operations, as
// compiled code of the language does them. A result outside the 32-bit
// range raises the run time's integral-overflow error; a value type that
// would hold -2147483648 raises the run time's range error 302. Division
// is floor division by a positive divisor, its remainder lies in 0 to
// divisor - 1.
#pragma once

#include <cstdint>

#include "ide/components/date/dateTypes.h"
#include "runtime/support/processorException.h"

namespace zrk::dt::checked {

inline int32_t add(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_add_overflow(a, b, &r)) [[unlikely]]
    ZRK::RunTime::raiseIntegralOverflow();
  return r;
}

inline int32_t sub(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_sub_overflow(a, b, &r)) [[unlikely]]
    ZRK::RunTime::raiseIntegralOverflow();
  return r;
}

inline int32_t mul(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) [[unlikely]]
    ZRK::RunTime::raiseIntegralOverflow();
  return r;
}

inline int32_t div(int32_t a, int32_t positiveDivisor) {
  int32_t q = a / positiveDivisor;
  return a % positiveDivisor < 0 ? q - 1 : q;
}

inline int32_t mod(int32_t a, int32_t positiveDivisor) {
  int32_t r = a % positiveDivisor;
  return r < 0 ? r + positiveDivisor : r;
}

// Raise 302 naming the domain "dt::dateOffset" and so on.
[[noreturn]] void dateOffsetOutOfRange(int32_t value);
[[noreturn]] void timeOffsetOutOfRange(int32_t value);
[[noreturn]] void minutOffsetOutOfRange(int32_t value);

inline dateOffset asDateOffset(int32_t value) {
  if (value == INT32_MIN) [[unlikely]]
    dateOffsetOutOfRange(value);
  return value;
}

inline timeOffset asTimeOffset(int32_t value) {
  if (value == INT32_MIN) [[unlikely]]
    timeOffsetOutOfRange(value);
  return value;
}

inline minutOffset asMinutOffset(int32_t value) {
  if (value == INT32_MIN) [[unlikely]]
    minutOffsetOutOfRange(value);
  return value;
}

}  // namespace zrk::dt::checked
