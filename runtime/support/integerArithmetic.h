// 64-bit integer arithmetic, bit operations, power and rounding.
//
// Compiled code calls these for what it does not do inline: 64-bit
// arithmetic on the 32-bit target, exponentiation, the bit library and the
// rounding of reals to integers. A checked operation whose exact result does
// not fit raises the integral-overflow processor exception (run-time error
// 1); a zero divisor raises the integral divide-by-zero exception; rounding
// out of range raises error 302 of this library.
//
// The value forms (ending in _zarnik), the power and the rounding routines
// use the standard platform convention; the pointer forms, the bit
// operations and the absolute values the C convention.
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"

namespace ZRK::RunTime {

uint64_t ZRK_STDCALL addUnsigned64_zarnik(uint64_t a, uint64_t b);
uint64_t ZRK_STDCALL addUnsigned64WOO_zarnik(uint64_t a, uint64_t b);
int64_t ZRK_STDCALL addInteger64_zarnik(int64_t a, int64_t b);
uint64_t ZRK_STDCALL subUnsigned64_zarnik(uint64_t a, uint64_t b);
uint64_t ZRK_STDCALL subUnsigned64WOO_zarnik(uint64_t a, uint64_t b);
int64_t ZRK_STDCALL subInteger64_zarnik(int64_t a, int64_t b);

// Overflow rules kept from the target: a signed product whose exact value
// is -2^63 counts as an overflow, but the operand tests for 0 and 1 come
// first (so -2^63 * 1 is -2^63).
int64_t ZRK_STDCALL mulInteger64_zarnik(int64_t a, int64_t b);
uint64_t ZRK_STDCALL mulUnsigned64_zarnik(uint64_t a, uint64_t b);

// div rounds toward minus infinity, mod takes the divisor's sign; quot
// truncates, rem takes the dividend's sign. -2^63 div -1 overflows, while
// -2^63 quot -1 gives -2^63 (and rem 0).
int64_t ZRK_STDCALL int64div_zarnik(int64_t a, int64_t b);
int64_t ZRK_STDCALL int64mod_zarnik(int64_t a, int64_t b);
int64_t ZRK_STDCALL int64quot_zarnik(int64_t a, int64_t b);
int64_t ZRK_STDCALL int64rem_zarnik(int64_t a, int64_t b);
uint64_t ZRK_STDCALL uint64div_zarnik(uint64_t a, uint64_t b);
inline uint64_t ZRK_STDCALL uint64quot_zarnik(uint64_t a, uint64_t b) { return uint64div_zarnik(a, b); }
uint64_t ZRK_STDCALL uint64mod_zarnik(uint64_t a, uint64_t b);
inline uint64_t ZRK_STDCALL uint64rem_zarnik(uint64_t a, uint64_t b) { return uint64mod_zarnik(a, b); }

// The truncating quotient of a 64-bit dividend by a 32-bit divisor, and the
// remainder computed in 32 bits from the low words.
struct Int64Div32 {
  int64_t quotient;
  int32_t remainder;
};
Int64Div32 int64div32(int64_t dividend, int32_t divisor);

// value * r rounded half away from zero. A product outside the signed
// 64-bit range raises the integral-overflow exception.
int64_t int64xReal(int64_t value, double r);

// The pointer forms: each result is a new 8-byte cell of the collected heap
// (atomic, no memory-profile context). Addition and subtraction fill the
// cell with the wrapped result before the overflow test, so an overflow
// leaves a filled cell behind.
uint64_t* addUnsigned64(const uint64_t* a, const uint64_t* b);
int64_t* addInteger64(const int64_t* a, const int64_t* b);
uint64_t* subUnsigned64(const uint64_t* a, const uint64_t* b);
int64_t* subInteger64(const int64_t* a, const int64_t* b);
// The quotient's cell goes through quotient, the remainder through
// remainder.
void int64div32(const int64_t* dividend, int32_t divisor, int64_t** quotient, int32_t* remainder);
int64_t* int64xReal(const int64_t* value, double r);

inline uint32_t bitAnd(uint32_t a, uint32_t b) { return a & b; }
inline uint32_t bitOr(uint32_t a, uint32_t b) { return a | b; }
inline uint32_t bitXor(uint32_t a, uint32_t b) { return a ^ b; }
inline uint32_t bitNot(uint32_t a) { return ~a; }
inline uint64_t bitAnd64(uint64_t a, uint64_t b) { return a & b; }
inline uint64_t bitOr64(uint64_t a, uint64_t b) { return a | b; }
inline uint64_t bitXor64(uint64_t a, uint64_t b) { return a ^ b; }
inline uint64_t bitNot64(uint64_t a) { return ~a; }
// Shifts by at least the word's width give 0; right shifts are logical.
inline uint32_t bitLeft(uint32_t x, uint32_t n) { return n >= 32 ? 0 : x << n; }
inline uint32_t bitRight(uint32_t x, uint32_t n) { return n >= 32 ? 0 : x >> n; }
inline uint64_t bitLeft64(uint64_t x, uint64_t n) { return n >= 64 ? 0 : x << n; }
inline uint64_t bitRight64(uint64_t x, uint64_t n) { return n >= 64 ? 0 : x >> n; }

// Exponentiation by squaring; every multiplication is checked, the base is
// squared only while more factors follow; x to the power 0 is 1.
int32_t ZRK_STDCALL Power(int32_t base, uint32_t exponent);
uint32_t ZRK_STDCALL Power(uint32_t base, uint32_t exponent);
int64_t ZRK_STDCALL Power64i(int64_t base, uint32_t exponent);
uint64_t ZRK_STDCALL Power64u(uint64_t base, uint32_t exponent);
// A result that is not finite raises the float divide-by-zero exception.
double ZRK_STDCALL Power(double base, double exponent);
float ZRK_STDCALL Power32(float base, float exponent);

// floor(x + 0.5) in the target type; out of range (or NaN) raises 302 with
// the value as "%g", the bounds in decimal and the domain's name.
int32_t ZRK_STDCALL roundToInteger(double x);
int64_t ZRK_STDCALL roundToInteger64(double x);
uint32_t ZRK_STDCALL roundToUnsigned(double x);
uint64_t ZRK_STDCALL roundToUnsigned64(double x);

// abs_ii of -2^31 overflows; abs_iu gives 2^31; abs_rr clears the sign bit.
int32_t abs_ii(int32_t x);
uint32_t abs_iu(int32_t x);
double abs_rr(double x);

}  // namespace ZRK::RunTime
