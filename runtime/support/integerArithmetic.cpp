#include "runtime/support/integerArithmetic.h"

#include <bit>
#include <cmath>
#include <limits>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/numericConversion.h"
#include "runtime/support/processorException.h"

namespace ZRK::RunTime {
namespace {

constexpr int64_t int64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t int64Max = std::numeric_limits<int64_t>::max();

template <typename T>
T checkedAdd(T a, T b) {
  T sum;
  if (__builtin_add_overflow(a, b, &sum)) raiseIntegralOverflow();
  return sum;
}

template <typename T>
T checkedSub(T a, T b) {
  T difference;
  if (__builtin_sub_overflow(a, b, &difference)) raiseIntegralOverflow();
  return difference;
}

template <typename T>
T checkedMultiply(T a, T b) {
  T product;
  if (__builtin_mul_overflow(a, b, &product)) raiseIntegralOverflow();
  return product;
}

template <typename T>
void checkDivisor(T b) {
  if (b == 0) raiseIntegralDivideByZero();
}

// The truncating quotient without undefined behaviour: -2^63 / -1 wraps.
int64_t wrappedQuotient(int64_t a, int64_t b) {
  checkDivisor(b);
  if (b == -1) return static_cast<int64_t>(0 - static_cast<uint64_t>(a));
  return a / b;
}

int64_t wrappedMul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

template <typename T, typename Multiply>
T powerBySquaring(T base, uint32_t exponent, Multiply multiply) {
  T result = 1;
  while (exponent != 0) {
    if (exponent % 2 == 0) {
      exponent /= 2;
      base = multiply(base, base);
    } else {
      --exponent;
      result = multiply(result, base);
    }
  }
  return result;
}

// floor(x + 0.5) when it lies in the domain's word, else error 302.
double roundedInRange(double x, const NumericDomain &domain) {
  double v = std::floor(x + 0.5);
  if (!fitsIntegerWord(v, domain.kind, domain.size)) raiseRangeError(formatReal(v), domain);
  return v;
}

const NumericDomain integerDomain = NumericDomain::signedInteger(4, INT32_MIN, INT32_MAX, u"::integer");
const NumericDomain integer64Domain = NumericDomain::signedInteger(8, int64Min, int64Max, u"::integer64");
const NumericDomain unsignedDomain = NumericDomain::unsignedInteger(4, 0, UINT32_MAX, u"::unsigned");
const NumericDomain unsigned64Domain = NumericDomain::unsignedInteger(8, 0, UINT64_MAX, u"::unsigned64");

}  // namespace

uint64_t addUnsigned64_zarnik(uint64_t a, uint64_t b) { return checkedAdd(a, b); }
uint64_t addUnsigned64WOO_zarnik(uint64_t a, uint64_t b) { return a + b; }
int64_t addInteger64_zarnik(int64_t a, int64_t b) { return checkedAdd(a, b); }
uint64_t subUnsigned64_zarnik(uint64_t a, uint64_t b) { return checkedSub(a, b); }
uint64_t subUnsigned64WOO_zarnik(uint64_t a, uint64_t b) { return a - b; }
int64_t subInteger64_zarnik(int64_t a, int64_t b) { return checkedSub(a, b); }

int64_t mulInteger64_zarnik(int64_t a, int64_t b) {
  if (a == 0 || b == 0) return 0;
  if (a == 1) return b;
  if (b == 1) return a;
  if (a == int64Min || b == int64Min) raiseIntegralOverflow();
  int64_t absA = a < 0 ? -a : a;
  int64_t absB = b < 0 ? -b : b;
  if (absB > int64Max / absA) raiseIntegralOverflow();
  return wrappedMul(a, b);
}

uint64_t mulUnsigned64_zarnik(uint64_t a, uint64_t b) {
  if (a == 0) return 0;
  if (b > UINT64_MAX / a) raiseIntegralOverflow();
  return a * b;
}

int64_t int64div_zarnik(int64_t a, int64_t b) {
  checkDivisor(b);
  if (a == int64Min && b == -1) raiseIntegralOverflow();
  if (a > 0 && b < 0) return (a - 1) / b - 1;
  if (a < 0 && b > 0) return (a + 1) / b - 1;
  return a / b;
}

int64_t int64mod_zarnik(int64_t a, int64_t b) {
  int64_t quotient = int64div_zarnik(a, b);
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(wrappedMul(quotient, b)));
}

int64_t int64quot_zarnik(int64_t a, int64_t b) { return wrappedQuotient(a, b); }

int64_t int64rem_zarnik(int64_t a, int64_t b) {
  int64_t quotient = wrappedQuotient(a, b);
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(wrappedMul(quotient, b)));
}

uint64_t uint64div_zarnik(uint64_t a, uint64_t b) {
  checkDivisor(b);
  return a / b;
}

uint64_t uint64mod_zarnik(uint64_t a, uint64_t b) {
  checkDivisor(b);
  return a % b;
}

Int64Div32 int64div32(int64_t dividend, int32_t divisor) {
  int64_t quotient = wrappedQuotient(dividend, divisor);
  uint32_t remainder =
      static_cast<uint32_t>(dividend) - static_cast<uint32_t>(quotient) * static_cast<uint32_t>(divisor);
  return {quotient, static_cast<int32_t>(remainder)};
}

int64_t int64xReal(int64_t value, double r) {
  double p = static_cast<double>(value) * r;
  double rounded = std::trunc(p >= 0 ? p + 0.5 : p - 0.5);
  if (!fitsIntegerWord(rounded, NumericKind::signedInteger, 8)) raiseIntegralOverflow();
  return static_cast<int64_t>(rounded);
}

namespace {

template <typename T>
T* newCell() {
  return static_cast<T*>(ZRK::Kernel::AllocAtomicHeap(sizeof(T)));
}

template <typename T>
T* cellOfSum(const T* a, const T* b) {
  T* cell = newCell<T>();
  if (__builtin_add_overflow(*a, *b, cell)) raiseIntegralOverflow();
  return cell;
}

template <typename T>
T* cellOfDifference(const T* a, const T* b) {
  T* cell = newCell<T>();
  if (__builtin_sub_overflow(*a, *b, cell)) raiseIntegralOverflow();
  return cell;
}

}  // namespace

uint64_t* addUnsigned64(const uint64_t* a, const uint64_t* b) { return cellOfSum(a, b); }
int64_t* addInteger64(const int64_t* a, const int64_t* b) { return cellOfSum(a, b); }
uint64_t* subUnsigned64(const uint64_t* a, const uint64_t* b) { return cellOfDifference(a, b); }
int64_t* subInteger64(const int64_t* a, const int64_t* b) { return cellOfDifference(a, b); }

void int64div32(const int64_t* dividend, int32_t divisor, int64_t** quotient, int32_t* remainder) {
  Int64Div32 result = int64div32(*dividend, divisor);
  int64_t* cell = newCell<int64_t>();
  *cell = result.quotient;
  *quotient = cell;
  *remainder = result.remainder;
}

int64_t* int64xReal(const int64_t* value, double r) {
  int64_t product = int64xReal(*value, r);
  int64_t* cell = newCell<int64_t>();
  *cell = product;
  return cell;
}

int32_t Power(int32_t base, uint32_t exponent) {
  return powerBySquaring<int32_t>(base, exponent, checkedMultiply<int32_t>);
}

uint32_t Power(uint32_t base, uint32_t exponent) {
  return powerBySquaring<uint32_t>(base, exponent, checkedMultiply<uint32_t>);
}

int64_t Power64i(int64_t base, uint32_t exponent) {
  return powerBySquaring<int64_t>(base, exponent, mulInteger64_zarnik);
}
uint64_t Power64u(uint64_t base, uint32_t exponent) {
  return powerBySquaring<uint64_t>(base, exponent, mulUnsigned64_zarnik);
}

double Power(double base, double exponent) {
  double result = std::pow(base, exponent);
  if (!std::isfinite(result)) raiseFloatDivideByZero();
  return result;
}

float Power32(float base, float exponent) {
  float result = static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
  if (!std::isfinite(result)) raiseFloatDivideByZero();
  return result;
}

int32_t roundToInteger(double x) { return static_cast<int32_t>(roundedInRange(x, integerDomain)); }
int64_t roundToInteger64(double x) { return static_cast<int64_t>(roundedInRange(x, integer64Domain)); }
uint32_t roundToUnsigned(double x) { return static_cast<uint32_t>(roundedInRange(x, unsignedDomain)); }
uint64_t roundToUnsigned64(double x) { return static_cast<uint64_t>(roundedInRange(x, unsigned64Domain)); }

int32_t abs_ii(int32_t x) {
  if (x == INT32_MIN) raiseIntegralOverflow();
  return x < 0 ? -x : x;
}

uint32_t abs_iu(int32_t x) { return x < 0 ? 0u - static_cast<uint32_t>(x) : static_cast<uint32_t>(x); }

double abs_rr(double x) { return std::bit_cast<double>(std::bit_cast<uint64_t>(x) & ~(uint64_t{1} << 63)); }

}  // namespace ZRK::RunTime
