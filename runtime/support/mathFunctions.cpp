#include "runtime/support/mathFunctions.h"

#include <cmath>

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/processorException.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime {
namespace {

constexpr unsigned notPositiveError = 305;
constexpr unsigned notANumberError = 313;
constexpr unsigned infinityError = 315;

[[noreturn]] void raise(unsigned code) { ZRK::Kernel::RunTimeErrorFromModule(runModule(), code); }

// Every finite value passes; infinities and NaNs raise.
void requireFinite(double x) {
  if (std::isnan(x)) raise(notANumberError);
  if (std::isinf(x)) raise(infinityError);
}

// Positive normal or subnormal values pass; zeros and negatives raise 305.
void requirePositive(double x) {
  requireFinite(x);
  if (!(x > 0)) raise(notPositiveError);
}

}  // namespace

double ln(double x) {
  requirePositive(x);
  return std::log(x);
}

double log(double x) {
  requirePositive(x);
  return std::log10(x);
}

double sqrt(double x) {
  requireFinite(x);
  if (x == 0 && !std::signbit(x)) return 0;
  requirePositive(x);
  return std::sqrt(x);
}

double exp(double x) {
  requireFinite(x);
  double result = std::exp(x);
  if (std::isinf(result)) raiseFloatOverflow();
  return result;
}

double round(double x) {
  double y = x + 0.5;
  requireFinite(y);
  return std::floor(y);
}

double trunc(double x) {
  requireFinite(x);
  return std::trunc(x);
}

double sin(double x) {
  requireFinite(x);
  return std::sin(x);
}

double cos(double x) {
  requireFinite(x);
  return std::cos(x);
}

double tan(double x) {
  requireFinite(x);
  return std::tan(x);
}

double arctan(double x) {
  requireFinite(x);
  return std::atan(x);
}

uint16_t GetFPUcontrol87() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

uint32_t GetFPUcontrol() {
  // x87 bit -> abstract bit, for the exception masks (a set bit masks).
  struct Mask {
    uint16_t x87;
    uint32_t abstract;
  };
  constexpr Mask masks[] = {
      {0x01, 0x10},     // invalid
      {0x02, 0x80000},  // denormal
      {0x04, 0x08},     // zero divide
      {0x08, 0x04},     // overflow
      {0x10, 0x02},     // underflow
      {0x20, 0x01},     // inexact
  };
  constexpr uint32_t rounding[] = {0x000, 0x100, 0x200, 0x300};       // near, down, up, chop
  constexpr uint32_t precision[] = {0x20000, 0x20000, 0x10000, 0x0};  // 24, reserved, 53, 64 bits
  uint16_t word = GetFPUcontrol87();
  uint32_t result = 0;
  for (auto m : masks)
    if (word & m.x87) result |= m.abstract;
  result |= rounding[(word >> 10) & 3];
  result |= precision[(word >> 8) & 3];
  if (word & 0x1000) result |= 0x40000;  // affine infinity
  return result;
}

}  // namespace ZRK::RunTime
